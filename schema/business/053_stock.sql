-- Stock: the inputs (components) of an article, the unit equivalences of an
-- article, the base-unit quantity of a movement, and the balances the
-- document engine reads. Every balance is the sum of the signed quantities of
-- V_MV_STOCK (entries positive, exits negative), so a movement written there
-- shows at once; nothing else keeps them.

-- What the stock posting writes besides the movement's own quantity and unit:
-- the same quantity in the article's base unit.
ALTER TABLE V_MV_STOCK ADD
    CANTIDADUD FLOAT NULL,
    IDUNIDADBASE NVARCHAR(4) NULL;

CREATE INDEX IX_V_MV_STOCK_ARTICULO ON V_MV_STOCK (IDARTICULO, IDDEPOSITO);

-- One row per input of an article: the input's article (a code "*text" is a
-- free-text input), its unit and its quantity per unit of the article (or
-- its percentage, when the document line says so).
CREATE TABLE V_MA_INSUMOS (
    ID INT IDENTITY(1,1) PRIMARY KEY,
    IDARTICULO NVARCHAR(25) NOT NULL,
    IDARTICULOINSUMO NVARCHAR(25) NOT NULL,
    IDUNIDADINSUMO NVARCHAR(4) NULL,
    CANTIDAD FLOAT NULL
);
CREATE INDEX IX_V_MA_INSUMOS_ARTICULO ON V_MA_INSUMOS (IDARTICULO);

-- One row per pair of units of an article: one IDUNIDAD makes COEFICIENTE
-- of IDUNIDAD_EQUIV.
CREATE TABLE S_TA_EQUIV (
    ID INT IDENTITY(1,1) PRIMARY KEY,
    IDARTICULO NVARCHAR(25) NOT NULL,
    IDUNIDAD NVARCHAR(4) NOT NULL,
    IDUNIDAD_EQUIV NVARCHAR(4) NOT NULL,
    COEFICIENTE FLOAT NULL
);
CREATE INDEX IX_S_TA_EQUIV_ARTICULO ON S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV);

-- Balance per article, warehouse, lot, serial number and storage position.
CREATE VIEW STK_SERIES_Y_LOTES AS
SELECT IDARTICULO, IDDEPOSITO, NROLOTE, NROSERIE, IDPOSICION, SUM(CANTIDAD) AS CANTIDAD
FROM V_MV_STOCK
GROUP BY IDARTICULO, IDDEPOSITO, NROLOTE, NROSERIE, IDPOSICION;

-- Balance per article, unit and warehouse, in the unit each movement was
-- recorded in (EQUIVALENCIA).
CREATE VIEW STK_SALDOS_UNIDADES AS
SELECT IDARTICULO, IDUNIDAD AS EQUIVALENCIA, IDDEPOSITO, SUM(CANTIDAD) AS STOCK
FROM V_MV_STOCK
GROUP BY IDARTICULO, IDUNIDAD, IDDEPOSITO;

-- Balance per article and warehouse in the base unit (the kilogram-unit mode).
CREATE VIEW STK_STOCK_UDKG AS
SELECT IDARTICULO, IDDEPOSITO, SUM(CANTIDADUD) AS CANTIDADUD
FROM V_MV_STOCK
GROUP BY IDARTICULO, IDDEPOSITO;
