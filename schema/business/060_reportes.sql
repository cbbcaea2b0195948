-- Report files: a report name (a document type and letter such as OT-X, or a
-- named report) mapped to up to four report files; a station's own row is
-- named machine|user|report.
CREATE TABLE TA_REPORTES (
    NOMBRE NVARCHAR(200) NOT NULL PRIMARY KEY,
    Archivo NVARCHAR(255) NULL,
    Archivo2 NVARCHAR(255) NULL,
    Archivo3 NVARCHAR(255) NULL,
    Archivo4 NVARCHAR(255) NULL
);
