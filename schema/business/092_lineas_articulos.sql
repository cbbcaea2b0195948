-- What the load of a stored document's article lines reads: the reception
-- mark of a line (-999: received in full, not invoiced again while the order
-- is invoiced in parts), and the quantity of each article of an order or
-- delivery note that later documents have already taken.
ALTER TABLE V_MV_CPTEINSUMOS ADD RECEPCION INT NULL;

ALTER TABLE C_MV_CPTEINSUMOS ADD RECEPCION INT NULL;

-- Per origin document and article, the quantity the unvoided documents made
-- from it carry.
CREATE VIEW VT_V_MV_INSUMOS_APLICACION AS
SELECT C.TCORIGEN AS TCO_ORIGEN, C.COMPROBANTEORIGEN AS IDCOMPROBANTEORIGEN, I.IDARTICULO,
       SUM(I.CANTIDAD) AS CantidadAplicada
FROM V_MV_CPTEINSUMOS I
JOIN V_MV_CPTE C ON C.TC = I.TC AND C.IDCOMPROBANTE = I.IDCOMPROBANTE AND C.IDCOMPLEMENTO = I.IDCOMPLEMENTO
WHERE C.TCORIGEN IS NOT NULL AND C.ANULADA = 0
GROUP BY C.TCORIGEN, C.COMPROBANTEORIGEN, I.IDARTICULO;
