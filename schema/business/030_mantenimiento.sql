-- Maintenance programmes, the equipment master and the scheduler's view of it.

-- One row per step; the programme-level values (Descripcion, Tabla, Campo,
-- Valor, Activo) repeat on every step. Hours, periods and marks are kept as
-- the texts typed.
CREATE TABLE MA_PROGRAMACION_MANTENIMIENTO (
    Codigo INT NOT NULL,
    Secuencia INT NOT NULL,
    HsDesde NVARCHAR(50) NULL,
    hsHasta NVARCHAR(50) NULL,
    Mantenimiento NVARCHAR(100) NULL,
    CadaHs NVARCHAR(50) NULL,
    CadaMes NVARCHAR(50) NULL,
    Condicion FLOAT NULL,
    Tabla NVARCHAR(100) NULL,
    Campo NVARCHAR(100) NULL,
    Valor NVARCHAR(100) NULL,
    Descripcion NVARCHAR(100) NULL,
    Activo BIT NULL,
    Alas NVARCHAR(50) NULL,
    CONSTRAINT PK_MA_PROGRAMACION_MANTENIMIENTO PRIMARY KEY (Codigo, Secuencia)
);

-- The equipment master. Its first eight columns are the fixed ones the
-- table-rebuild script of the user-field designer writes. Codes of up to 29 characters are stored brought to
-- their width by the form, so Codigo has the width the scheduler looks codes
-- up with (25); IdMantenimiento is wider than that so a programme number is
-- stored as typed and matches the programme's Codigo.
CREATE TABLE V_MA_MANTENIMIENTOS (
    Codigo NVARCHAR(25) NOT NULL PRIMARY KEY,
    Matricula NVARCHAR(20) NULL,
    Modelo NVARCHAR(50) NULL,
    Serie NVARCHAR(20) NULL,
    Descripcion NVARCHAR(150) NULL,
    Ubicacion NVARCHAR(150) NULL,
    Caracteristicas NTEXT NULL,
    Imagen IMAGE NULL,
    FHCOMPRA DATETIME NULL,
    CANTIDAD FLOAT NULL,
    IdTipo NVARCHAR(4) NULL,
    MesesGarantia INT NULL,
    CUENTA NVARCHAR(15) NULL,
    IdFamilia NVARCHAR(4) NULL,
    HsActuales FLOAT NULL,
    HsSemanales FLOAT NULL,
    HsMantenimiento FLOAT NULL,
    FhUltimoMantenimiento DATETIME NULL,
    FhProximoMantenimiento DATETIME NULL,
    FhProximoMantenimientoEsp DATETIME NULL,
    FhUltimoMantenimientoEsp DATETIME NULL,
    HsMantenimientoEsp FLOAT NULL,
    Repeticiones INT NULL,
    Fecha_Inicio DATETIME NULL,
    Cada FLOAT NULL,
    KMUltimoMantenimiento FLOAT NULL,
    KMMantenimiento FLOAT NULL,
    Zona NVARCHAR(50) NULL,
    Aceite NVARCHAR(4) NULL,
    IdMantenimiento NVARCHAR(30) NULL,
    Archivos NVARCHAR(2000) NULL,
    FhSuspendido DATETIME NULL,
    Garantia BIT NULL,
    UltimaSecuencia NVARCHAR(10) NULL,
    tultmantenimiento NVARCHAR(100) NULL,
    FHProximoMantenimiento2 DATETIME NULL,
    FHProximoMantenimiento3 DATETIME NULL,
    TProxMantenimiento1 NVARCHAR(100) NULL,
    TProxMantenimiento2 NVARCHAR(100) NULL,
    TProxMantenimiento3 NVARCHAR(100) NULL
);

-- What the scheduler reads of an equipment, with its customer's name. The
-- accounts carry no class or town yet: those two columns stay empty.
CREATE VIEW VT_MANTENIMIENTOS_PRO AS
SELECT M.Codigo AS CODIGO, M.HsActuales, M.FhUltimoMantenimiento, M.Descripcion, M.CUENTA AS Cuenta,
       C.DESCRIPCION AS NombreCuenta, M.Modelo, M.Aceite,
       CAST(NULL AS NVARCHAR(50)) AS Clasificacion, CAST(NULL AS NVARCHAR(50)) AS Localidad
FROM V_MA_MANTENIMIENTOS M LEFT JOIN MA_CUENTAS C ON C.CODIGO = M.CUENTA;
