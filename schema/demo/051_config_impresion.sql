-- Work orders print to the screen, one copy, for every station.
INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, Impresora, CantCopias, CANTLINEAS, DestinoDefault) VALUES ('OT', 'X', NULL, '', 1, 0, 'Pantalla');
