-- The turn record chart. Rep: replacement points, German digit first, Russian
-- digit third. Rnf: "Y" when that side receives reinforcements (German
-- character first, Russian third). Turn 0 is never played: the new-game file
-- stands at its end.
INSERT INTO TurnChart (Turn, Weather, Rep, Rnf) VALUES
  ( 0, 'Clear', '0 0', 'N N'),
  ( 1, 'Clear', '0 1', 'Y N'),   -- the German set-up
  ( 2, 'Clear', '1 1', 'N N'),
  ( 3, 'Mud',   '1 1', 'N N'),
  ( 4, 'Mud',   '1 1', 'N Y'),   -- the Russian shock army
  ( 5, 'Clear', '1 1', 'N N'),
  ( 6, 'Clear', '1 1', 'N N'),
  ( 7, 'Clear', '1 1', 'N N'),
  ( 8, 'Snow',  '1 2', 'N N'),
  ( 9, 'Snow',  '1 2', 'N N'),
  (10, 'Snow',  '1 2', 'N N'),
  (11, 'Snow',  '1 2', 'N N'),
  (12, 'Snow',  '1 2', 'N N'),
  (13, 'Clear', '1 2', 'N Y'),   -- a Russian tank corps
  (14, 'Clear', '1 2', 'N N');
