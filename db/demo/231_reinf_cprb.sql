-- EFD-Reinf contribution on gross revenue (R-2060) of company 01, unit 0001: the regime of
-- 10/2026 and 11/2026 and, for 11/2026, the contribution of the IT services activity
-- 10010001 (4,5000 % in the activity table) with one adjustment and one suspension process.
-- Revenue 60.000,00 - exclusions 2.000,00 + additions 500,00 = base 58.500,00;
-- 58.500,00 x 4,5 % = 2.632,50, of which 500,00 suspended by the judicial process
-- (its suspension 1, a preliminary injunction).

INSERT INTO QZSRfRegACPrev (CODIGOEMP, CODIGOUNIDADE, MesApuracao, ValorRecTot, ValorRecAtv, ValorRecAtvOut, Observacao)
VALUES ('01', '0001    ', '202610', 140000.00, 2400.00, 0.00, 'Serviços de TI sob a CPRB');
INSERT INTO QZSRfRegACPrev (CODIGOEMP, CODIGOUNIDADE, MesApuracao, ValorRecTot, ValorRecAtv, ValorRecAtvOut, Observacao)
VALUES ('01', '0001    ', '202611', 150000.00, 2632.50, 500.00, 'Serviços de TI sob a CPRB; parte suspensa por liminar');

INSERT INTO QZSRfDetCPrev (CODIGOEMP, CODIGOUNIDADE, DataInicial, DataFinal, CodAtividade, ValorRecAtv, ValorRecExc, ValorRecAdc, BaseCalcRec, ValorContPrev, Observacao)
VALUES ('01', '0001    ', '20261101', '20261130', '10010001', 60000.00, 2000.00, 500.00, 58500.00, 2632.50, 'Serviços de TI de novembro');

INSERT INTO QZSRfDetCPrevA (CODIGOEMP, CODIGOUNIDADE, DataInicial, DataFinal, CodAtividade, TpAjuste, CodAjuste, ValorAjuste, Descricao, DataRefAj)
VALUES ('01', '0001    ', '20261101', '20261130', '10010001', '0', '06', 150.00, 'Vendas canceladas   ', '202610');

INSERT INTO QZSRfDetCPrevP (CODIGOEMP, CODIGOUNIDADE, DataInicial, DataFinal, CodAtividade, TipoProcesso, NumeroProc, CodSusp, ValorCPRBSusp)
VALUES ('01', '0001    ', '20261101', '20261130', '10010001', '2', '50012345620254036100 ', '1             ', 500.00);
