-- Tax conditions (condición frente al IVA): the company's own, named by the
-- configuration key CONDIVA, is printed on the header of sales documents.
CREATE TABLE TA_CONDIVA (
    Codigo NVARCHAR(4) NOT NULL PRIMARY KEY,
    DESCRIPCION NVARCHAR(50) NULL
);
