-- Print settings per document type, letter and station: the printed form's
-- line count, printer ("name|port"), copies and default destination. A row
-- with USUARIO NULL serves every station.
CREATE TABLE TA_CONFIG_IMP_CPTE (
    ID INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
    TC NVARCHAR(4) NOT NULL,
    LETRA NVARCHAR(1) NOT NULL,
    USUARIO NVARCHAR(255) NULL,
    Impresora NVARCHAR(255) NULL,
    CantCopias DECIMAL(9,2) NULL,
    CANTLINEAS DECIMAL(9,2) NULL,
    DestinoDefault NVARCHAR(50) NULL
);
