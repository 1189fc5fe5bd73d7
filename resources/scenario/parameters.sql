-- The game state of a new game: the Russian player turn of turn 0 has just
-- ended, so loading the file starts the German player turn of turn 1.
-- Both replacement rates start at 0; the players may change them in the
-- preferences.
INSERT INTO Parameters (Turn, Owner, Weather, VeldorIsGerman, ValRep, DestroyedUnits)
VALUES (0, 2, 'Clear', 0, '00,00', '00,00');
