-- The code tables of the equipment form (brands and families; the oil types
-- are with the programmes) and the equipment list of its data sheet.

CREATE TABLE V_TA_TIPOARTICULO (
    IDTIPO NVARCHAR(4) NOT NULL PRIMARY KEY,
    DESCRIPCION NVARCHAR(100) NULL
);

CREATE TABLE V_TA_FAMILIAS (
    IDFAMILIA NVARCHAR(4) NOT NULL PRIMARY KEY,
    DESCRIPCION NVARCHAR(100) NULL
);

CREATE VIEW VT_MANTENIMIENTOS AS
SELECT M.Codigo, M.Descripcion, M.Matricula, M.Modelo, M.Serie, M.CUENTA AS Cuenta,
       C.DESCRIPCION AS NombreCuenta, M.Ubicacion, M.HsActuales, M.FhUltimoMantenimiento,
       M.FhProximoMantenimiento
FROM V_MA_MANTENIMIENTOS M LEFT JOIN MA_CUENTAS C ON C.CODIGO = M.CUENTA;
