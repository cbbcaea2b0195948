-- What the document query lists: the views of pending documents, the
-- documents sent to third parties, and the columns its queries name that the
-- document tables still lacked.

-- The order number of a handheld order; the purchase side's own "finished"
-- flag of purchase orders.
ALTER TABLE V_MV_CPTE ADD IDPALM NVARCHAR(20) NULL;
ALTER TABLE C_MV_CPTE ADD FINALIZADO BIT NOT NULL DEFAULT 0;

-- Accounting-entry lines as the query lists them: date, line, concept, amount.
ALTER TABLE MV_ASIENTOS ADD
    FECHA DATETIME NULL,
    SECUENCIA INT NULL,
    DETALLE NVARCHAR(100) NULL,
    IMPORTE MONEY NULL;

-- Documents sent to third parties (type "T3"): when each went and came back.
CREATE TABLE V_MV_CPTETERCEROS (
    ID INT IDENTITY(1,1) PRIMARY KEY,
    TC NVARCHAR(4) NOT NULL,
    IDCOMPROBANTE NVARCHAR(13) NOT NULL,
    IDCOMPLEMENTO INT NOT NULL DEFAULT 0,
    FECHA DATETIME NULL,
    CUENTA NVARCHAR(15) NULL,
    NOMBRE NVARCHAR(100) NULL,
    FECHAENVIADO DATETIME NULL,
    FECHARECIBIDO DATETIME NULL,
    OBSERVACIONES NVARCHAR(1000) NULL
);
CREATE INDEX IX_V_MV_CPTETERCEROS_CPTE ON V_MV_CPTETERCEROS (TC, IDCOMPROBANTE, IDCOMPLEMENTO);

-- Work orders not annulled; FINALIZADA tells open from finished ones, so the
-- caller's condition picks them.
CREATE VIEW V_OT_Pendientes AS
SELECT C.* FROM V_MV_CPTE C
WHERE C.TC = 'OT' AND C.ANULADA = 0;

-- Delivery notes still to be invoiced: not complementary, finished, annulled or blocked.
CREATE VIEW V_RemitosPendientes AS
SELECT C.* FROM V_MV_CPTE C
WHERE C.TC = 'RM' AND C.COMPLEMENTARIO = 0 AND C.FINALIZADA = 0 AND C.ANULADA = 0 AND C.BLOQUEADA = 0;

-- Purchase delivery notes still to be invoiced.
CREATE VIEW C_RemitosPendientes AS
SELECT C.* FROM C_MV_CPTE C
WHERE C.TC = 'RMC' AND C.FINALIZADA = 0 AND C.ANULADA = 0;

-- Budgets neither finished nor annulled.
CREATE VIEW V_PR_PENDIENTES AS
SELECT C.* FROM V_MV_CPTE C
WHERE C.TC = 'PR' AND C.FINALIZADA = 0 AND C.ANULADA = 0;
