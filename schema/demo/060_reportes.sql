-- The work order prints from its own report file; the copies use the same one.
INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES ('OT-X', 'OrdenTrabajo', '', '', '');
