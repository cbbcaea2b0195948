-- What order tickets read: the table and waiter of a restaurant order, the
-- quantities already prepared in the kitchen and already served at the bar,
-- the articles' weighable flag and the counters that prepare them ("C"
-- kitchen, "B" bar, both, or none), and the waiters.
ALTER TABLE V_MV_CPTE ADD
    TRANSPORTE NVARCHAR(50) NULL,
    IDVENDEDOR NVARCHAR(4) NULL;

ALTER TABLE V_MV_CPTEINSUMOS ADD
    CANTIDADPREPARADA FLOAT NULL,
    CANTIDADAFACTURAR FLOAT NULL;

ALTER TABLE V_MA_ARTICULOS ADD
    PESABLE BIT NULL,
    TALLEDEFAULT NVARCHAR(10) NULL;

CREATE TABLE V_TA_VENDEDORES (
    IDVENDEDOR NVARCHAR(4) NOT NULL PRIMARY KEY,
    NOMBRE NVARCHAR(50) NULL
);
