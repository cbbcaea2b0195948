-- The usual tax conditions; the demo company is a registered taxpayer.
INSERT INTO TA_CONDIVA (Codigo, DESCRIPCION) VALUES ('1', 'Responsable Inscripto');
INSERT INTO TA_CONDIVA (Codigo, DESCRIPCION) VALUES ('2', 'Responsable no Inscripto');
INSERT INTO TA_CONDIVA (Codigo, DESCRIPCION) VALUES ('3', 'Consumidor Final');
INSERT INTO TA_CONDIVA (Codigo, DESCRIPCION) VALUES ('4', 'Exento');
INSERT INTO TA_CONDIVA (Codigo, DESCRIPCION) VALUES ('5', 'Monotributo');
INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX, GRUPO, POLITICANEGOCIO) VALUES ('CONDIVA', '1', NULL, 'DATOS', 0);
