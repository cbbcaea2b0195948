-- Document relations and the document action log: the log of what was done
-- to each document, the applied charges of an account, and the two views the
-- delivery of an order reads (ordered quantity per article, and the quantity
-- already moved by stock movements that name the order as their origin).
-- V_MV_STOCK already carries NROLOTE, TC_ORIGEN and IDCOMPROBANTE_ORIGEN.

-- One row per action on a document; written only, nothing reads it back.
CREATE TABLE V_MV_CPTEACCIONES (
    ID INT IDENTITY(1,1) PRIMARY KEY,
    TC NVARCHAR(4) NOT NULL,
    IDCOMPROBANTE NVARCHAR(13) NOT NULL,
    IDCOMPLEMENTO INT NOT NULL,
    TIPO_ACCION NVARCHAR(1) NOT NULL,
    FECHAHORA NVARCHAR(20) NULL,
    USUARIO NVARCHAR(50) NULL,
    PC NVARCHAR(50) NULL,
    SYSTEMUSER NVARCHAR(100) NULL,
    NUMEROASIENTO MONEY NULL
);
CREATE INDEX IX_V_MV_CPTEACCIONES_CPTE ON V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO);

-- Charges applied to an account, with what is still owed of each.
CREATE TABLE V_MV_CargosAplicados (
    ID INT IDENTITY(1,1) PRIMARY KEY,
    CUENTA NVARCHAR(15) NOT NULL,
    TC NVARCHAR(4) NULL,
    IDCOMPROBANTE NVARCHAR(13) NULL,
    FECHA DATETIME NULL,
    IMPORTE MONEY NULL,
    SALDO MONEY NULL
);
CREATE INDEX IX_V_MV_CargosAplicados_CUENTA ON V_MV_CargosAplicados (CUENTA);

-- Ordered quantity per article of a document (its lines summed).
CREATE VIEW VT_V_MV_CPTEINSUMOS_CONS2 AS
SELECT TC, IDCOMPROBANTE, IDARTICULO, SUM(CANTIDAD) AS CANTIDAD
FROM V_MV_CPTEINSUMOS
GROUP BY TC, IDCOMPROBANTE, IDARTICULO;

-- The ordered quantity of one article of a document, read once per line while
-- a delivery-run document loads: found by document and article, so a line
-- costs the same whatever the size of its document or of the table.
CREATE INDEX IX_V_MV_CPTEINSUMOS_ARTICULO ON V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO);

-- Quantity moved per article against an origin document, whatever the
-- direction of the movement.
CREATE VIEW VT_V_MV_Stock_Cons AS
SELECT TC_ORIGEN AS TC, IDCOMPROBANTE_ORIGEN AS IDCOMPROBANTE, IDARTICULO, ABS(CANTIDAD) AS CANTIDAD
FROM V_MV_STOCK
WHERE TC_ORIGEN IS NOT NULL;

-- What was delivered of one article of a document, read once per line while a
-- delivery-run document loads: found by origin document and article, not
-- among every movement of the article.
CREATE INDEX IX_V_MV_STOCK_ORIGEN ON V_MV_STOCK (TC_ORIGEN, IDCOMPROBANTE_ORIGEN, IDARTICULO);
