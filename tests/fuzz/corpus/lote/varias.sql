DELETE T WHERE ID = 1; UPDATE T SET N = N + 1 /* comentario; */ -- fin
SELECT [a b], "c" FROM T