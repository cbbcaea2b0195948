-- The storage positions of warehouse 1 holding the demo stock.
INSERT INTO ma_posiciones (iddeposito,idposicion,ordeningreso) VALUES ('   1','A-01-01',1);
INSERT INTO ma_posiciones (iddeposito,idposicion,ordeningreso) VALUES ('   1','A-01-02',2);
