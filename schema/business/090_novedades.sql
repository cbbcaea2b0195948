-- Incidents of an equipment and a customer account, numbered per business
-- unit (Numero); ID is given by the database and keys the row for edits.
-- INICIO, FIN and TIEMPO keep the stopwatch's texts as shown.
CREATE TABLE MV_AGENDANOVEDADES (
    ID INT IDENTITY(1,1) PRIMARY KEY,
    FECHAHORA DATETIME NULL,
    USUARIO NVARCHAR(50) NULL,
    IDTAREA NVARCHAR(4) NULL,
    CUENTA NVARCHAR(15) NULL,
    DETALLE NTEXT NULL,
    ADJUNTO NVARCHAR(255) NULL,
    INICIO NVARCHAR(20) NULL,
    FIN NVARCHAR(20) NULL,
    PRIORIDAD INT NULL,
    PARA NVARCHAR(50) NULL,
    TIEMPO NVARCHAR(20) NULL,
    CodigoEstado NVARCHAR(4) NULL,
    Numero INT NULL,
    Unegocio NVARCHAR(4) NULL,
    CodigoMant NVARCHAR(25) NULL
);

CREATE INDEX IX_MV_AGENDANOVEDADES_NUMERO ON MV_AGENDANOVEDADES (Unegocio, Numero);
CREATE INDEX IX_MV_AGENDANOVEDADES_EQUIPO ON MV_AGENDANOVEDADES (CodigoMant);

-- Alerts of a customer account, shown beside the pointer when the account is
-- typed into an incident; only rows with ACTIVO 1 are shown.
CREATE TABLE MV_ALERTA (
    ID INT IDENTITY(1,1) PRIMARY KEY,
    CUENTA NVARCHAR(15) NOT NULL,
    ACTIVO BIT NULL,
    Mensaje NVARCHAR(255) NULL
);

CREATE INDEX IX_MV_ALERTA_CUENTA ON MV_ALERTA (CUENTA);
