-- Terrain kinds and what they do. Every hex of map.txt, every hexside code
-- and the river assault rule use these values.
INSERT INTO Terrains (Value, Name, Type) VALUES
  ( 0, '',                             'None'),
  ( 1, 'Clear',                        'Hex'),
  ( 2, 'Forest',                       'Hex'),
  ( 3, 'City',                         'Hex'),
  ( 4, 'Veldor',                       'Hex'),
  ( 5, 'Fort',                         'Hex'),
  ( 6, 'River',                        'Hexside'),
  ( 7, 'Road',                         'Hexside'),
  ( 8, 'Unused',                       'Unused'),
  ( 9, 'Unused',                       'Unused'),
  (10, 'Unused',                       'Unused'),
  (11, 'Victory / replacement center', 'Marker'),
  (12, 'Setup',                        'Marker'),
  (13, 'Setup and replacement',        'Marker'),
  (14, 'Unused',                       'Unused'),
  (15, 'Unused',                       'Unused'),
  (16, 'Unused',                       'Unused'),
  (17, 'Unused',                       'Unused'),
  (18, 'Unused',                       'Unused'),
  (19, 'Unused',                       'Unused'),
  (20, 'Unused',                       'Unused'),
  (21, 'River assault',                'Rule'),
  (22, 'Unused',                       'Unused');

-- The terrain effects chart. Mvt: movement points added to the cost of
-- entering a hex (a road's -1 is the Rail phase's one point per road
-- hexside). Cbt: odds levels taken off an attack on the hex. A side, unit
-- type and terrain without a row has no effect at all.
-- The same for both sides and both unit types:
WITH sides(Owner) AS (VALUES (1), (2)),
     units(Unit) AS (VALUES (1), (2)),
     chart(Terrain, Mvt, Cbt) AS (VALUES
       ( 1,  1, 0),   -- Clear
       ( 2,  2, 1),   -- Forest: twice clear, -1 odds level
       ( 3,  1, 0),   -- City
       ( 4,  1, 1),   -- Veldor: -1 odds level
       ( 6,  0, 0),   -- River: nothing by itself
       ( 7, -1, 0),   -- Road
       (21,  0, 1))   -- River assault: every attacker across, -1 odds level
INSERT INTO TerrainEffects (Owner, Unit, Terrain, Mvt, Cbt)
SELECT Owner, Unit, Terrain, Mvt, Cbt FROM sides, units, chart;

-- Forts cost like clear ground and shelter Russian defenders only.
WITH units(Unit) AS (VALUES (1), (2)),
     forts(Owner, Mvt, Cbt) AS (VALUES (1, 1, 0), (2, 1, 1))
INSERT INTO TerrainEffects (Owner, Unit, Terrain, Mvt, Cbt)
SELECT Owner, Unit, 5, Mvt, Cbt FROM units, forts;
