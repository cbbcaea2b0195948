-- The work order prints from its own report file; the copies use the same one.
INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES ('OT-X', 'OrdenTrabajo', '', '', '');
-- The second work-order layout and the stock movements' report.
INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES ('OT-A', 'OrdenTrabajo', 'OrdenCopia', '', '');
INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES ('STK5', 'Stock', '', '', '');
-- The equipment master's history report on screen; its three sub-reports are named by the print.
INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES ('RP_HISTORIALEQUIPOS', 'RP_HistorialEquipos', '', '', '');
