-- The demo cash box and the menu right of the demo users for this program.

INSERT INTO V_TA_Cajas (IdCajas, Descripcion) VALUES ('   1', 'CAJA 1');

INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('MANT01', 'mantenimiento', 'Mantenimiento de Equipos');
INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('MANT02', 'mantenimiento -partes', 'Partes Diarios');

INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('demo', 'MANT01');
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('tecnico', 'MANT02')
