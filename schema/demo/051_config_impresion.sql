-- Work orders print on a form of 30 lines for every station; two categories
-- and the two article types the demo articles carry.
INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, Impresora, CantCopias, CANTLINEAS, DestinoDefault) VALUES ('OT', 'X', NULL, '', 1, 30, 'Pantalla');

INSERT INTO V_ta_Rubros (IdRubro, Descripcion) VALUES ('FIL', 'Filtros');
INSERT INTO V_ta_Rubros (IdRubro, Descripcion) VALUES ('LUB', 'Lubricantes');

INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('   1', 'Repuestos');
INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('   2', 'Componentes');
