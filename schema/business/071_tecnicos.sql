-- Technicians who carry out the tasks of work orders and enter their daily
-- work. IDTECNICO is the 4-character code the orders and entries store.
CREATE TABLE V_TA_TECNICOS (
    IDTECNICO NVARCHAR(4) NOT NULL PRIMARY KEY,
    NOMBRE NVARCHAR(100) NULL,
    TELEFONO NVARCHAR(50) NULL,
    ACTIVO BIT NOT NULL DEFAULT 1
);
