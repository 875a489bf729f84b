-- Demo data the EFD-Contribuições file of the demo company "01" needs: its accountant as a
-- SPED participant, its accounting parameters and municipality, and the details block 0
-- writes of the demo accounts and participants. Rows of other areas are only completed
-- where a column is still empty; new rows are added only when missing.

INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, COD_MUNIC_IBGE) SELECT 'SP', 'SAO PAULO                     ', '3550308' WHERE NOT EXISTS (SELECT 1 FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = 'SP' AND MUNICIPIO = 'SAO PAULO                     ');
INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, COD_MUNIC_IBGE) SELECT 'SP', 'CAMPINAS                      ', '3509502' WHERE NOT EXISTS (SELECT 1 FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = 'SP' AND MUNICIPIO = 'CAMPINAS                      ');
INSERT INTO GRLAPAIS (PAIS, COD_PAIS_IBGE) SELECT 'BR', '01058' WHERE NOT EXISTS (SELECT 1 FROM GRLAPAIS WHERE PAIS = 'BR');

UPDATE EMPRESA SET CIDADE = COALESCE(CIDADE, 'SAO PAULO                     '), ESTADO = COALESCE(ESTADO, 'SP') WHERE Codigo = '01';
UPDATE UNIDADE SET Cidade = COALESCE(Cidade, 'SAO PAULO                     '), Estado = COALESCE(Estado, 'SP') WHERE CODIGOEMP = '01' AND CODIGO = '0001    ';
UPDATE UNIDADE SET Cidade = COALESCE(Cidade, 'CAMPINAS                      '), Estado = COALESCE(Estado, 'SP') WHERE CODIGOEMP = '01' AND CODIGO = '0002    ';

INSERT INTO PARAMCONTABIL (CODIGOEMP) SELECT '01' FROM EMPRESA WHERE Codigo = '01' AND NOT EXISTS (SELECT 1 FROM PARAMCONTABIL WHERE CODIGOEMP = '01');
UPDATE PARAMCONTABIL SET NomeContador = COALESCE(NomeContador, 'CARLOS ALBERTO SOUZA                              '), CRCContador = COALESCE(CRCContador, '1SP123456O8         '), CPFContador = COALESCE(CPFContador, '52998224725'), EmailContador = COALESCE(EmailContador, 'contador@souzacontabil.com.br'), TelContador = COALESCE(TelContador, '11987654321') WHERE CODIGOEMP = '01';

-- The accounting office of record 0100.
INSERT INTO QZSCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, RAZAOSOCIAL, CNPJCPF, INSCESTADUAL, PAIS, UF, MUNICIPIO, SUFRAMA, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CEP) SELECT '01', 'CONTAB01      ', 'SOUZA CONTABILIDADE E ASSESSORIA LTDA', '27865757000102', 'ISENTO', 'BR', 'SP', 'SAO PAULO                     ', '', 'RUA AUGUSTA', '1500', 'CONJ 42', 'CONSOLACAO', '01304001' WHERE NOT EXISTS (SELECT 1 FROM QZSCadastroPJPF WHERE CODIGOEMP = '01' AND CODPARTICIPANTE = 'CONTAB01      ');

-- Country and municipality of the demo participants, where their register left them empty.
UPDATE QZSCadastroPJPF SET PAIS = COALESCE(PAIS, 'BR'), UF = COALESCE(UF, 'SP'), MUNICIPIO = COALESCE(MUNICIPIO, 'SAO PAULO                     ') WHERE CODIGOEMP = '01';

-- Nature, level and referential link of the demo accounts.
UPDATE QZPlanoContas SET GRUPO = COALESCE(GRUPO, 'Receita'), GRAU = COALESCE(GRAU, '4'), CONTADERESULTADO = COALESCE(CONTADERESULTADO, 'S') WHERE CODIGOEMP = '01' AND CODIGOCONTA = '3.1.01.001                  ';
UPDATE QZPlanoContas SET GRUPO = COALESCE(GRUPO, 'Ativo'), GRAU = COALESCE(GRAU, '4'), CONTADERESULTADO = COALESCE(CONTADERESULTADO, 'N') WHERE CODIGOEMP = '01' AND CODIGOCONTA = '1.1.03.001                  ';
INSERT INTO QZSRelPlanoRef (CODIGOEMP, CODIGOCONTA, CODIGOCONTAREF, CNPJUNIDADE) SELECT '01', '3.1.01.001                  ', '3.01.01.01.01.01', '' WHERE EXISTS (SELECT 1 FROM QZPlanoContas WHERE CODIGOEMP = '01' AND CODIGOCONTA = '3.1.01.001                  ') AND NOT EXISTS (SELECT 1 FROM QZSRelPlanoRef WHERE CODIGOEMP = '01' AND CODIGOCONTA = '3.1.01.001                  ');
