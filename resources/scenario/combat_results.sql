-- The combat results table: one line per die roll, odds 1:1 to 6:1 across.
INSERT INTO CombatResults (Die, Odd, Result) VALUES
  (1, 1, 'DR'), (1, 2, 'DR'), (1, 3, 'DR'),  (1, 4, 'DR'),  (1, 5, 'DR'),  (1, 6, 'DRL'),
  (2, 1, 'EX'), (2, 2, 'DR'), (2, 3, 'DR'),  (2, 4, 'DR'),  (2, 5, 'DRL'), (2, 6, 'DRL'),
  (3, 1, 'EX'), (3, 2, 'EX'), (3, 3, 'DR'),  (3, 4, 'EX'),  (3, 5, 'DRL'), (3, 6, 'DE'),
  (4, 1, 'NE'), (4, 2, 'EX'), (4, 3, 'EX'),  (4, 4, 'DRL'), (4, 5, 'DRL'), (4, 6, 'DE'),
  (5, 1, 'NE'), (5, 2, 'NE'), (5, 3, 'EX'),  (5, 4, 'DRL'), (5, 5, 'DE'),  (5, 6, 'DE'),
  (6, 1, 'AL'), (6, 2, 'NE'), (6, 3, 'DRL'), (6, 4, 'DE'),  (6, 5, 'DE'),  (6, 6, 'DE');
