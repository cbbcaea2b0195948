-- Demo accounts, and the demo user's layout of the equipment form's incident list.

INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA) VALUES ('000001', 'TRANSNORTE', 'Transportes del Norte S.A.', 'CL');
INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA) VALUES ('000002', 'AGROSUR', 'Agropecuaria del Sur S.R.L.', 'CL');
INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA) VALUES ('000003', 'LUBRIC', 'Lubricantes Centrales', 'PR');

INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, VALOR) VALUES ('frmMa_Equipos', 'demo', 'ListView', 'LvwNov', 'Hora', 'ColWidth', '2000');
INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, VALOR) VALUES ('frmMa_Equipos', 'demo', 'ListView', 'LvwNov', 'Detalle', 'ColWidth', '3000');
INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, VALOR) VALUES ('frmMa_Equipos', 'demo', 'ListView', 'LvwNov', 'Detalle', 'ColPosition', '2');
INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, VALOR) VALUES ('frmMa_Equipos', 'demo', 'ListView', 'LvwNov', 'Usuario', 'ColPosition', '5');
-- One "De" width serves the three last columns (De, Numero, CodigoEstado): wide enough for the longest header.
INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, VALOR) VALUES ('frmMa_Equipos', 'demo', 'ListView', 'LvwNov', 'De', 'ColWidth', '1500');
