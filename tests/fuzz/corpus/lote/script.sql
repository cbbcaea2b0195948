BEGIN TRANSACTION
SET NOCOUNT ON
GO
CREATE TABLE dbo.Tmp_X (Codigo nvarchar(25) NOT NULL, Caracteristicas ntext NULL) ON [PRIMARY]
GO
IF EXISTS(SELECT * FROM dbo.X)
 EXEC('INSERT INTO dbo.Tmp_X (Codigo) SELECT Codigo FROM dbo.X')
GO
DROP TABLE dbo.X
GO
EXECUTE sp_rename N'dbo.Tmp_X', N'X', 'OBJECT'
GO
COMMIT
