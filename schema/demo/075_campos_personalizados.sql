-- The accounts' view of the user-field designer: every column of MA_CUENTAS,
-- so that it takes the user-defined columns added there.

CREATE VIEW SS_MA_CUENTAS AS
SELECT * FROM MA_CUENTAS;
