-- An incident on demo equipment CMP-001 and the alerts of its customer.
INSERT INTO MV_AGENDANOVEDADES (FECHAHORA, USUARIO, IDTAREA, CUENTA, DETALLE, ADJUNTO, INICIO, FIN, PRIORIDAD, PARA, TIEMPO, CodigoEstado, Numero, Unegocio, CodigoMant) VALUES ('06/03/2024 09:30', 'demo', '0004', '000001', 'El compresor pierde presión al arrancar; el cliente pide una visita esta semana.', '', '09:30:00', '09:42:10', 1, 'tecnico', '00:12:10', '0002', 1, '   1', 'CMP-001');
INSERT INTO MV_ALERTA (CUENTA, ACTIVO, Mensaje) VALUES ('000001', 1, 'Cliente con saldo vencido: consultar a administración antes de enviar un técnico.');
INSERT INTO MV_ALERTA (CUENTA, ACTIVO, Mensaje) VALUES ('000002', 0, 'Alerta dada de baja: ya no se muestra.');
