-- Order lines ("NP") not yet fully delivered: the quantity ordered less what
-- the delivery notes ("RM") made from the order carry of the same article.
CREATE VIEW VT_V_MV_Insumos_NPPendiente AS
SELECT I.TC, I.IDCOMPROBANTE, I.IDCOMPLEMENTO, I.IDARTICULO, I.CANTIDAD,
       I.CANTIDAD - COALESCE((SELECT SUM(R.CANTIDAD)
                              FROM V_MV_CPTEINSUMOS R
                              JOIN V_MV_CPTE C ON C.TC = R.TC AND C.IDCOMPROBANTE = R.IDCOMPROBANTE
                                              AND C.IDCOMPLEMENTO = R.IDCOMPLEMENTO
                              WHERE R.TC = 'RM' AND C.TCORIGEN = 'NP'
                                AND C.COMPROBANTEORIGEN = I.IDCOMPROBANTE
                                AND R.IDARTICULO = I.IDARTICULO), 0) AS PENDIENTE
FROM V_MV_CPTEINSUMOS I
WHERE I.TC = 'NP'
  AND I.CANTIDAD > COALESCE((SELECT SUM(R.CANTIDAD)
                             FROM V_MV_CPTEINSUMOS R
                             JOIN V_MV_CPTE C ON C.TC = R.TC AND C.IDCOMPROBANTE = R.IDCOMPROBANTE
                                             AND C.IDCOMPLEMENTO = R.IDCOMPLEMENTO
                             WHERE R.TC = 'RM' AND C.TCORIGEN = 'NP'
                               AND C.COMPROBANTEORIGEN = I.IDCOMPROBANTE
                               AND R.IDARTICULO = I.IDARTICULO), 0);
