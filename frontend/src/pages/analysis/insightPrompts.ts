export const DEFAULT_INSIGHT_PROMPT =
  '请基于以上本场数据（实力评分、胜负概率、近期战绩、数据对比），用 4-6 句话客观解读这场比赛：两队近期状态与特点、数据上的强弱对比，以及这场的看点。';

export const QUICK_QUESTIONS: readonly string[] = [
  '两队近期状态如何？',
  '数据上谁更占优，为什么？',
  '两队进攻和防守谁更强？',
  '解释一下这个胜负概率',
  '这场比赛的看点在哪？',
];
