-- The seven tables of a game file. Saved games are copies of the new-game
-- file, so they share this layout. Declared types: INTEGER (whole numbers),
-- REAL (single-precision values), BOOLEAN (0 false, any other value true),
-- TEXT. Only Hexes.Side may hold Null.
CREATE TABLE Parameters (
  Turn INTEGER,
  Owner INTEGER,
  Weather TEXT,
  VeldorIsGerman BOOLEAN,
  ValRep TEXT,
  DestroyedUnits TEXT
);
CREATE TABLE Hexes (
  Grid TEXT,
  OwnName TEXT,
  Owner INTEGER,
  MainTerrain INTEGER,
  SecondTerrain INTEGER,
  Side TEXT
);
CREATE TABLE Counters (
  Value INTEGER,
  Name TEXT,
  Type INTEGER,
  OwnName TEXT,
  Owner INTEGER,
  Grid TEXT,
  Combat TEXT,
  Movement TEXT,
  Step INTEGER,
  MaxStep INTEGER,
  Reinforcement INTEGER
);
CREATE TABLE Terrains (
  Value INTEGER,
  Name TEXT,
  Type TEXT
);
CREATE TABLE TerrainEffects (
  Owner INTEGER,
  Unit INTEGER,
  Terrain INTEGER,
  Mvt REAL,
  Cbt REAL
);
CREATE TABLE CombatResults (
  Die INTEGER,
  Odd INTEGER,
  Result TEXT
);
CREATE TABLE TurnChart (
  Turn INTEGER,
  Weather TEXT,
  Rep TEXT,
  Rnf TEXT
);
