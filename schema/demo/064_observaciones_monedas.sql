-- The demo work order in the local currency, with its header, footer and one
-- other-concept observation; the local currency and the dollar. Its total is
-- the sum of its printed lines: tasks 18.000 + 12.000, supplies 9.680 +
-- 12.100 (065_insumos_pendientes.sql) and the other concept 1.210. Two orders
-- of CMP-001 without tasks carry their amount as an other concept.
UPDATE V_MV_CPTE SET MONEDA = '   1', IMPORTE = 52990 WHERE TC = 'OT' AND IDCOMPROBANTE = '001000000001X' AND IDCOMPLEMENTO = 0;

INSERT INTO V_MV_CPTE_Observ (TC,IDCOMPROBANTE,IDCOMPLEMENTO,TIPO_OBS,OBSERVACION,IMPORTE,IMPORTE_S_IVA) VALUES ('OT','001000000001X',0,'EN','Service de las 500 horas del compresor CMP-001',NULL,NULL);
INSERT INTO V_MV_CPTE_Observ (TC,IDCOMPROBANTE,IDCOMPLEMENTO,TIPO_OBS,OBSERVACION,IMPORTE,IMPORTE_S_IVA) VALUES ('OT','001000000001X',0,'PP','Garantía de 90 días sobre la mano de obra',NULL,NULL);
INSERT INTO V_MV_CPTE_Observ (TC,IDCOMPROBANTE,IDCOMPLEMENTO,TIPO_OBS,OBSERVACION,IMPORTE,IMPORTE_S_IVA) VALUES ('OT','001000000001X',0,'OC','Traslado del técnico',1210,1000);
INSERT INTO V_MV_CPTE_Observ (TC,IDCOMPROBANTE,IDCOMPLEMENTO,TIPO_OBS,OBSERVACION,IMPORTE,IMPORTE_S_IVA) VALUES ('OT','001000000003X',0,'OC','Revisión de frenos',12500,10330.58);
INSERT INTO V_MV_CPTE_Observ (TC,IDCOMPROBANTE,IDCOMPLEMENTO,TIPO_OBS,OBSERVACION,IMPORTE,IMPORTE_S_IVA) VALUES ('OT','000900000014X',0,'OC','Service de las 250 horas',30000,24793.39);

INSERT INTO ta_monedas (CODIGO,DESCRIPCION) VALUES ('   1','Pesos');
INSERT INTO ta_monedas (CODIGO,DESCRIPCION) VALUES ('   2','Dolares');
