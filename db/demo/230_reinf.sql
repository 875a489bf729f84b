-- EFD-Reinf demo rows of company 01, unit 0001, for 11/2026: a judicial process to be sent
-- with two suspensions, an administrative one already sent, service codes of the
-- authority's table, documents of services taken from two providers (one for a works with
-- its CNO) and rendered to a taker, with their lines, and a reference of a principal
-- retention not withheld because of the judicial process.

INSERT INTO QZSRfContPr (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc, DtIniVal, DtFimVal, Autoria, UfVara, MunVara, idVara, StatusEv, UltEnvio)
VALUES ('01', '0001    ', '2', '50012345620254036100 ', '2025-01-01', NULL, '1', 'SP', '3550308', '0012', '1', NULL);
INSERT INTO QZSRfContPr (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc, DtIniVal, DtFimVal, Autoria, UfVara, MunVara, idVara, StatusEv, UltEnvio)
VALUES ('01', '0001    ', '1', '10880723456202511    ', '2025-06-01', NULL, '1', 'SP', '3550308', '0001', '2', '2025-07-10');

INSERT INTO QZSRfContPrSu (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc, CodSusp, IndSusp, DtDecisao, IndDeposito, StatusEv, UltEnvio)
VALUES ('01', '0001    ', '2', '50012345620254036100 ', '1             ', '01', '2025-01-15', 'N', '1', NULL);
INSERT INTO QZSRfContPrSu (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc, CodSusp, IndSusp, DtDecisao, IndDeposito, StatusEv, UltEnvio)
VALUES ('01', '0001    ', '2', '50012345620254036100 ', '2             ', '02', '2025-03-10', 'S', '1', NULL);
INSERT INTO QZSRfContPrSu (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc, CodSusp, IndSusp, DtDecisao, IndDeposito, StatusEv, UltEnvio)
VALUES ('01', '0001    ', '1', '10880723456202511    ', '              ', '92', '2025-06-01', 'N', '2', '2025-07-10');

INSERT INTO QZSRfServico (CodServico, DESCRICAO) VALUES ('100000001', 'Limpeza, conservação ou zeladoria');
INSERT INTO QZSRfServico (CodServico, DESCRICAO) VALUES ('100000002', 'Vigilância ou segurança');
INSERT INTO QZSRfServico (CodServico, DESCRICAO) VALUES ('100000003', 'Construção civil');
INSERT INTO QZSRfServico (CodServico, DESCRICAO) VALUES ('100000005', 'Digitação');
INSERT INTO QZSRfServico (CodServico, DESCRICAO) VALUES ('100000006', 'Preparação de dados para processamento');

-- Taken from GAMA for a works (CNO), a full contract.
INSERT INTO QZSRfNFSrM (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, NUMERO, SERIE, TInscEstabTom, InscEstabTom, IndObra, IndCPRB, DATAEMISSAO, VALORTOTALSERV, Observacao)
VALUES ('01', '0001    ', 'E', '33145098000124', '1234           ', '1    ', '4', '512345678901  ', '1', '0', '20261105', 10000.00, 'Reforma do galpão da matriz');
INSERT INTO QZSRfNFSrIt (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, NUMERO, SERIE, Servico, ValorBaseRet, ValorRetencao, ValorRetSub, ValorNRetPrinc, ValorServ15, ValorServ20, ValorServ25, ValorAdicional, ValorNRetAdic)
VALUES ('01', '0001    ', 'E', '33145098000124', '1234           ', '1    ', '100000003', 10000.00, 1100.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00);

-- Taken from DELTA by the unit itself; part of the retention not withheld under the judicial process.
INSERT INTO QZSRfNFSrM (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, NUMERO, SERIE, TInscEstabTom, InscEstabTom, IndObra, IndCPRB, DATAEMISSAO, VALORTOTALSERV, Observacao)
VALUES ('01', '0001    ', 'E', '90218765000195', '587            ', 'A    ', '1', '12345678000195', '0', '1', '20261112', 4500.00, 'Serviços de novembro');
INSERT INTO QZSRfNFSrIt (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, NUMERO, SERIE, Servico, ValorBaseRet, ValorRetencao, ValorRetSub, ValorNRetPrinc, ValorServ15, ValorServ20, ValorServ25, ValorAdicional, ValorNRetAdic)
VALUES ('01', '0001    ', 'E', '90218765000195', '587            ', 'A    ', '100000001', 3000.00, 330.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00);
INSERT INTO QZSRfNFSrIt (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, NUMERO, SERIE, Servico, ValorBaseRet, ValorRetencao, ValorRetSub, ValorNRetPrinc, ValorServ15, ValorServ20, ValorServ25, ValorAdicional, ValorNRetAdic)
VALUES ('01', '0001    ', 'E', '90218765000195', '587            ', 'A    ', '100000005', 1500.00, 165.00, 0.00, 165.00, 0.00, 0.00, 0.00, 0.00, 0.00);
INSERT INTO QZSRfNFSrPr (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, TInscEstabTom, InscEstabTom, MesApuracao, TipoProcesso, NumeroProc, CodSusp, ValorRetPrinc)
VALUES ('01', '0001    ', 'E', '90218765000195', '1', '12345678000195', '202611', '2', '50012345620254036100 ', '1             ', 165.00);

-- Rendered by the unit to the supermarket.
INSERT INTO QZSRfNFSrM (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, NUMERO, SERIE, TInscEstabTom, InscEstabTom, IndObra, IndCPRB, DATAEMISSAO, VALORTOTALSERV, Observacao)
VALUES ('01', '0001    ', 'S', '12345678000195', '90211          ', '1    ', '1', '11222333000181', '0', ' ', '20261120', 8000.00, 'Limpeza da loja');
INSERT INTO QZSRfNFSrIt (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, NUMERO, SERIE, Servico, ValorBaseRet, ValorRetencao, ValorRetSub, ValorNRetPrinc, ValorServ15, ValorServ20, ValorServ25, ValorAdicional, ValorNRetAdic)
VALUES ('01', '0001    ', 'S', '12345678000195', '90211          ', '1    ', '100000001', 8000.00, 880.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00);
