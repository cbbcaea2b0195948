-- The masters that take user-defined fields ("P_" columns) and the field
-- documentation the designer reads: one row per column of every table and
-- view, with the text length of sized text columns (null for other types).

CREATE TABLE P_MA_EMPRESAS (
    CODIGO NVARCHAR(15) NOT NULL PRIMARY KEY,
    RAZON_SOCIAL NVARCHAR(100) NULL
);

CREATE TABLE MA_CHOFERES (
    CODIGO NVARCHAR(15) NOT NULL PRIMARY KEY,
    NOMBRE NVARCHAR(100) NULL
);

CREATE TABLE MA_VEHICULOS (
    CODIGO NVARCHAR(15) NOT NULL PRIMARY KEY,
    PATENTE NVARCHAR(20) NULL,
    DESCRIPCION NVARCHAR(100) NULL
);

CREATE VIEW qz_documentador AS
SELECT TABLE_NAME AS table_name, COLUMN_NAME AS column_name, DATA_TYPE,
       CASE WHEN DATA_TYPE IN ('char', 'nchar', 'varchar', 'nvarchar') THEN CHARACTER_MAXIMUM_LENGTH END
           AS character_octet_length,
       COLUMN_DEFAULT AS column_default, ORDINAL_POSITION AS ordinal_position
FROM INFORMATION_SCHEMA.COLUMNS;
