-- The order of battle. Combat and Movement hold one two-digit value per step,
-- weakest step first ("03 05 07": 3 at one step, 7 at full strength); every
-- counter starts at full strength. Reinforcement is the arrival turn: the
-- German corps arrive on turn 1 on their standard set-up hexes, the Russian
-- armies of turn 0 stand on the map, later Russian arrivals wait in the
-- Reinforcement Box ("Rnf").
INSERT INTO Counters (Value, Name, Type, OwnName, Owner, Grid, Combat, Movement, Step, MaxStep, Reinforcement) VALUES
  -- German panzer corps
  ( 1, 'XLI Pz Korps',    2, 'Ge', 1, '03,02', '03 05 07', '05 06 06', 3, 3, 1),
  ( 2, 'XLVI Pz Korps',   2, 'Ge', 1, '03,03', '03 05 07', '05 06 06', 3, 3, 1),
  ( 3, 'XLVII Pz Korps',  2, 'Ge', 1, '03,04', '03 05 07', '05 06 06', 3, 3, 1),
  ( 4, 'LVI Pz Korps',    2, 'Ge', 1, '03,06', '03 05 07', '05 06 06', 3, 3, 1),
  ( 5, 'XXIV Pz Korps',   2, 'Ge', 1, '03,07', '03 05 07', '05 06 06', 3, 3, 1),
  ( 6, 'XXXIX Pz Korps',  2, 'Ge', 1, '03,09', '03 05 07', '05 06 06', 3, 3, 1),
  -- German infantry corps
  ( 7, 'V Korps',         1, 'Ge', 1, '03,01', '02 04 05', '03 04 04', 3, 3, 1),
  ( 8, 'VI Korps',        1, 'Ge', 1, '03,05', '02 04 05', '03 04 04', 3, 3, 1),
  ( 9, 'VIII Korps',      1, 'Ge', 1, '03,08', '02 04 05', '03 04 04', 3, 3, 1),
  (10, 'IX Korps',        1, 'Ge', 1, '03,10', '02 04 05', '03 04 04', 3, 3, 1),
  (11, 'XX Korps',        1, 'Ge', 1, '02,03', '02 04 05', '03 04 04', 3, 3, 1),
  (12, 'XXIII Korps',     1, 'Ge', 1, '02,04', '03 05',    '04 04',    2, 2, 1),
  (13, 'XXVII Korps',     1, 'Ge', 1, '02,05', '03 05',    '04 04',    2, 2, 1),
  (14, 'XLIII Korps',     1, 'Ge', 1, '02,06', '03 05',    '04 04',    2, 2, 1),
  (15, 'LIII Korps',      1, 'Ge', 1, '02,08', '03 05',    '04 04',    2, 2, 1),
  -- Russian armies on the map: the western river, the centre, the Veldor
  -- river and the city itself
  (16, '3rd Army',        1, 'Ru', 2, '06,03', '02 04',    '03 04',    2, 2, 0),
  (17, '4th Army',        1, 'Ru', 2, '07,09', '02 04',    '03 04',    2, 2, 0),
  (18, '5th Army',        1, 'Ru', 2, '10,05', '02 04 05', '03 03 03', 3, 3, 0),
  (19, '10th Army',       1, 'Ru', 2, '06,05', '02 04',    '03 04',    2, 2, 0),
  (20, '13th Army',       1, 'Ru', 2, '07,07', '02 04',    '03 04',    2, 2, 0),
  (21, '16th Army',       1, 'Ru', 2, '08,09', '02 04',    '03 04',    2, 2, 0),
  (22, '19th Army',       1, 'Ru', 2, '09,02', '02 04',    '03 04',    2, 2, 0),
  (23, '20th Army',       1, 'Ru', 2, '09,04', '02 04',    '03 04',    2, 2, 0),
  (24, '21st Army',       1, 'Ru', 2, '07,05', '02 04',    '03 04',    2, 2, 0),
  (25, '22nd Army',       1, 'Ru', 2, '06,01', '02 04',    '03 04',    2, 2, 0),
  (26, '24th Army',       1, 'Ru', 2, '09,06', '02 04',    '03 04',    2, 2, 0),
  (27, '27th Army',       1, 'Ru', 2, '08,02', '02 04',    '03 04',    2, 2, 0),
  (28, '28th Army',       1, 'Ru', 2, '09,08', '02 04',    '03 04',    2, 2, 0),
  (29, '6th Mech Corps',  2, 'Ru', 2, '07,04', '03 05',    '05 06',    2, 2, 0),
  (30, '7th Mech Corps',  2, 'Ru', 2, '08,07', '03 05',    '05 06',    2, 2, 0),
  -- Russian reinforcements, as the turn record chart announces them: the
  -- 10-4 shock army alone on turn 4, one armour counter on turn 13
  (31, '1st Shock Army',  1, 'Ru', 2, 'Rnf',   '04 07 10', '03 04 04', 3, 3, 4),
  -- The reserve at the eastern railheads, on the map from the start
  (32, '29th Army',       1, 'Ru', 2, '14,03', '02 04',    '03 04',    2, 2, 0),
  (33, '11th Mech Corps', 2, 'Ru', 2, '14,02', '03 05',    '05 06',    2, 2, 0),
  (34, '25th Tank Corps', 2, 'Ru', 2, 'Rnf',   '04 06',    '05 06',    2, 2, 13);
