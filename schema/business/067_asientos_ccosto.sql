-- The cost centre of an accounting-entry line, for the entry printed by cost centre.
ALTER TABLE MV_ASIENTOS ADD CENTRO_COSTO NVARCHAR(10) NULL;
