-- Storage positions of a warehouse, in the order goods are put away
-- (ORDENINGRESO), and the balance of an article per warehouse, position and
-- lot in the article's base unit. The balance is the sum of the signed
-- base-unit quantities of V_MV_STOCK, so a posted movement shows at once; a
-- movement without position gives the row with IDPOSICION null.
CREATE TABLE ma_posiciones (
    iddeposito NVARCHAR(4) NOT NULL,
    idposicion NVARCHAR(25) NOT NULL,
    ordeningreso INT NULL,
    PRIMARY KEY (iddeposito, idposicion)
);

CREATE VIEW AC_SALDOSLAYOUT AS
SELECT IDDEPOSITO AS iddeposito, IDPOSICION AS idposicion, NROLOTE AS nrolote, IDARTICULO AS idarticulo,
       IDUNIDADBASE AS idunidadbase, SUM(CANTIDADUD) AS saldo
FROM V_MV_STOCK
GROUP BY IDDEPOSITO, IDPOSICION, NROLOTE, IDARTICULO, IDUNIDADBASE;
