"""How the benchmarks sum up their runs."""

import statistics


def spread(values, unit):
    """min / median / max of the values that were measured, or a dash when none was."""
    values = [v for v in values if v is not None]
    if not values:
        return "–"
    return f"{min(values):.0f} / {statistics.median(values):.0f} / {max(values):.0f} {unit}"


def ratios(numerators, denominators):
    return [a / b for a, b in zip(numerators, denominators) if a is not None and b]
