-- Print settings of a document type and letter: the printer, copies, lines of
-- the printed form (0: no limit) and default destination, per station
-- (USUARIO machine|user) or for every station (USUARIO NULL). Of several rows
-- for one type and letter the lowest ID counts.
CREATE TABLE TA_CONFIG_IMP_CPTE (
    ID INT IDENTITY(1,1) PRIMARY KEY,
    TC NVARCHAR(4) NOT NULL,
    LETRA NVARCHAR(1) NOT NULL,
    USUARIO NVARCHAR(255) NULL,
    Impresora NVARCHAR(255) NULL,
    CantCopias DECIMAL(9,2) NULL,
    CANTLINEAS DECIMAL(9,2) NULL,
    DestinoDefault NVARCHAR(50) NULL
);

CREATE INDEX IX_TA_CONFIG_IMP_CPTE_TC ON TA_CONFIG_IMP_CPTE (TC, LETRA);

-- Article categories, by code, for the summaries of a document (the article
-- types, V_TA_TIPOARTICULO, are with the equipment code tables).
CREATE TABLE V_ta_Rubros (
    IdRubro NVARCHAR(4) NOT NULL PRIMARY KEY,
    Descripcion NVARCHAR(50) NULL
);

