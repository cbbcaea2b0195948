-- Oil types; demo programme 1 is tied to the first one.

INSERT INTO V_TA_TIPOACEITES (CODIGO, DESCRIPCION) VALUES ('0001', 'Sintético para compresores a tornillo');
INSERT INTO V_TA_TIPOACEITES (CODIGO, DESCRIPCION) VALUES ('0002', 'Mineral ISO VG 46');
INSERT INTO V_TA_TIPOACEITES (CODIGO, DESCRIPCION) VALUES ('0003', 'Motor diésel 15W-40');
