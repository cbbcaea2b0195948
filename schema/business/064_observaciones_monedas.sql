-- Observation lines of sales-side documents, by kind (TIPO_OBS): 'EN' the
-- header text, 'PP' the footer text, 'OC' another concept with its amounts.
-- A document may carry several of each kind; the printed header and footer
-- take the first one returned.
CREATE TABLE V_MV_CPTE_Observ (
    ID INT IDENTITY(1,1) PRIMARY KEY,
    TC NVARCHAR(4) NOT NULL,
    IDCOMPROBANTE NVARCHAR(13) NOT NULL,
    IDCOMPLEMENTO INT NOT NULL DEFAULT 0,
    TIPO_OBS NVARCHAR(2) NOT NULL,
    OBSERVACION NVARCHAR(1000) NULL,
    IMPORTE MONEY NULL,
    IMPORTE_S_IVA MONEY NULL
);

CREATE INDEX IX_V_MV_CPTE_Observ_CPTE ON V_MV_CPTE_Observ (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS);

-- Currencies by code (right-aligned in four characters, as FormatoCodigo
-- writes it); code 1 is the local currency, worded "Pesos" on documents.
CREATE TABLE ta_monedas (
    CODIGO NVARCHAR(4) NOT NULL PRIMARY KEY,
    DESCRIPCION NVARCHAR(50) NULL
);
