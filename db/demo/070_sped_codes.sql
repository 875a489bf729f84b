-- The SPED code tables as the tax authority publishes them, and a few rows of the company's
-- complementary texts, retention codes, CPRB activities and referential chart.
-- Rows another script may already have written are added only when missing.

-- Tax situations of PIS/Pasep and Cofins; the codes 50 to 67 represent a credit.
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '01', 'Operação Tributável com Alíquota Básica', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '01');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '02', 'Operação Tributável com Alíquota Diferenciada', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '02');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '03', 'Operação Tributável com Alíquota por Unidade de Medida de Produto', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '03');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '04', 'Operação Tributável Monofásica - Revenda a Alíquota Zero', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '04');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '05', 'Operação Tributável por Substituição Tributária', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '05');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '06', 'Operação Tributável a Alíquota Zero', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '06');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '07', 'Operação Isenta da Contribuição', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '07');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '08', 'Operação sem Incidência da Contribuição', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '08');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '09', 'Operação com Suspensão da Contribuição', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '09');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '49', 'Outras Operações de Saída', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '49');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '50', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '50');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '51', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '51');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '52', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '52');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '53', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '53');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '54', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '54');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '55', 'Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '55');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '56', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '56');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '60', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '60');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '61', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '61');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '62', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '62');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '63', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '63');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '64', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de Exportação', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '64');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '65', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '65');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '66', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '66');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '67', 'Crédito Presumido - Outras Operações', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '67');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '70', 'Operação de Aquisição sem Direito a Crédito', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '70');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '71', 'Operação de Aquisição com Isenção', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '71');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '72', 'Operação de Aquisição com Suspensão', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '72');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '73', 'Operação de Aquisição a Alíquota Zero', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '73');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '74', 'Operação de Aquisição sem Incidência da Contribuição', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '74');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '75', 'Operação de Aquisição por Substituição Tributária', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '75');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '98', 'Outras Operações de Entrada', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '98');
INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO, ReprCredito) SELECT '99', 'Outras Operações', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTPis WHERE CODIGO = '99');
UPDATE QZSRFSTPis SET ReprCredito = 'S' WHERE ReprCredito IS NULL AND CODIGO >= '50' AND CODIGO <= '67';
UPDATE QZSRFSTPis SET ReprCredito = 'N' WHERE ReprCredito IS NULL;
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '01', 'Operação Tributável com Alíquota Básica', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '01');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '02', 'Operação Tributável com Alíquota Diferenciada', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '02');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '03', 'Operação Tributável com Alíquota por Unidade de Medida de Produto', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '03');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '04', 'Operação Tributável Monofásica - Revenda a Alíquota Zero', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '04');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '05', 'Operação Tributável por Substituição Tributária', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '05');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '06', 'Operação Tributável a Alíquota Zero', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '06');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '07', 'Operação Isenta da Contribuição', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '07');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '08', 'Operação sem Incidência da Contribuição', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '08');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '09', 'Operação com Suspensão da Contribuição', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '09');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '49', 'Outras Operações de Saída', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '49');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '50', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '50');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '51', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '51');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '52', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '52');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '53', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '53');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '54', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '54');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '55', 'Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '55');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '56', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '56');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '60', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '60');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '61', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '61');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '62', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '62');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '63', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '63');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '64', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de Exportação', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '64');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '65', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '65');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '66', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '66');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '67', 'Crédito Presumido - Outras Operações', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '67');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '70', 'Operação de Aquisição sem Direito a Crédito', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '70');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '71', 'Operação de Aquisição com Isenção', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '71');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '72', 'Operação de Aquisição com Suspensão', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '72');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '73', 'Operação de Aquisição a Alíquota Zero', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '73');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '74', 'Operação de Aquisição sem Incidência da Contribuição', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '74');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '75', 'Operação de Aquisição por Substituição Tributária', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '75');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '98', 'Outras Operações de Entrada', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '98');
INSERT INTO QZSRFSTCofins (CODIGO, DESCRICAO, ReprCredito) SELECT '99', 'Outras Operações', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCofins WHERE CODIGO = '99');
UPDATE QZSRFSTCofins SET ReprCredito = 'S' WHERE ReprCredito IS NULL AND CODIGO >= '50' AND CODIGO <= '67';
UPDATE QZSRFSTCofins SET ReprCredito = 'N' WHERE ReprCredito IS NULL;

-- Tax situations of ICMS: the origin of the goods followed by the taxation.
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '000', 'Nacional - Tributada integralmente' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '000');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '010', 'Nacional - Tributada e com cobrança do ICMS por substituição tributária' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '010');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '020', 'Nacional - Com redução de base de cálculo' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '020');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '030', 'Nacional - Isenta ou não tributada e com cobrança do ICMS por substituição tributária' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '030');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '040', 'Nacional - Isenta' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '040');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '041', 'Nacional - Não tributada' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '041');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '050', 'Nacional - Suspensão' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '050');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '051', 'Nacional - Diferimento' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '051');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '060', 'Nacional - ICMS cobrado anteriormente por substituição tributária' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '060');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '070', 'Nacional - Com redução de base de cálculo e cobrança do ICMS por substituição tributária' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '070');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '090', 'Nacional - Outras' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '090');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '100', 'Estrangeira - Importação direta - Tributada integralmente' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '100');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '110', 'Estrangeira - Importação direta - Tributada e com cobrança do ICMS por substituição tributária' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '110');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '120', 'Estrangeira - Importação direta - Com redução de base de cálculo' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '120');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '130', 'Estrangeira - Importação direta - Isenta ou não tributada e com cobrança do ICMS por substituição tributária' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '130');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '140', 'Estrangeira - Importação direta - Isenta' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '140');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '141', 'Estrangeira - Importação direta - Não tributada' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '141');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '150', 'Estrangeira - Importação direta - Suspensão' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '150');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '151', 'Estrangeira - Importação direta - Diferimento' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '151');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '160', 'Estrangeira - Importação direta - ICMS cobrado anteriormente por substituição tributária' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '160');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '170', 'Estrangeira - Importação direta - Com redução de base de cálculo e cobrança do ICMS por substituição tributária' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '170');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '190', 'Estrangeira - Importação direta - Outras' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '190');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '200', 'Estrangeira - Adquirida no mercado interno - Tributada integralmente' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '200');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '210', 'Estrangeira - Adquirida no mercado interno - Tributada e com cobrança do ICMS por substituição tributária' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '210');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '220', 'Estrangeira - Adquirida no mercado interno - Com redução de base de cálculo' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '220');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '230', 'Estrangeira - Adquirida no mercado interno - Isenta ou não tributada e com cobrança do ICMS por substituição tributária' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '230');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '240', 'Estrangeira - Adquirida no mercado interno - Isenta' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '240');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '241', 'Estrangeira - Adquirida no mercado interno - Não tributada' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '241');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '250', 'Estrangeira - Adquirida no mercado interno - Suspensão' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '250');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '251', 'Estrangeira - Adquirida no mercado interno - Diferimento' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '251');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '260', 'Estrangeira - Adquirida no mercado interno - ICMS cobrado anteriormente por substituição tributária' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '260');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '270', 'Estrangeira - Adquirida no mercado interno - Com redução de base de cálculo e cobrança do ICMS por substituição tributária' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '270');
INSERT INTO QZSRFSTIcms (CODIGO, DESCRICAO) SELECT '290', 'Estrangeira - Adquirida no mercado interno - Outras' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIcms WHERE CODIGO = '290');

-- Tax situations of IPI.
INSERT INTO QZSRFSTIPI (CODIGO, DESCRICAO) SELECT '00', 'Entrada com Recuperação de Crédito' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIPI WHERE CODIGO = '00');
INSERT INTO QZSRFSTIPI (CODIGO, DESCRICAO) SELECT '01', 'Entrada Tributada com Alíquota Zero' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIPI WHERE CODIGO = '01');
INSERT INTO QZSRFSTIPI (CODIGO, DESCRICAO) SELECT '02', 'Entrada Isenta' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIPI WHERE CODIGO = '02');
INSERT INTO QZSRFSTIPI (CODIGO, DESCRICAO) SELECT '03', 'Entrada Não-Tributada' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIPI WHERE CODIGO = '03');
INSERT INTO QZSRFSTIPI (CODIGO, DESCRICAO) SELECT '04', 'Entrada Imune' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIPI WHERE CODIGO = '04');
INSERT INTO QZSRFSTIPI (CODIGO, DESCRICAO) SELECT '05', 'Entrada com Suspensão' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIPI WHERE CODIGO = '05');
INSERT INTO QZSRFSTIPI (CODIGO, DESCRICAO) SELECT '49', 'Outras Entradas' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIPI WHERE CODIGO = '49');
INSERT INTO QZSRFSTIPI (CODIGO, DESCRICAO) SELECT '50', 'Saída Tributada' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIPI WHERE CODIGO = '50');
INSERT INTO QZSRFSTIPI (CODIGO, DESCRICAO) SELECT '51', 'Saída Tributada com Alíquota Zero' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIPI WHERE CODIGO = '51');
INSERT INTO QZSRFSTIPI (CODIGO, DESCRICAO) SELECT '52', 'Saída Isenta' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIPI WHERE CODIGO = '52');
INSERT INTO QZSRFSTIPI (CODIGO, DESCRICAO) SELECT '53', 'Saída Não-Tributada' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIPI WHERE CODIGO = '53');
INSERT INTO QZSRFSTIPI (CODIGO, DESCRICAO) SELECT '54', 'Saída Imune' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIPI WHERE CODIGO = '54');
INSERT INTO QZSRFSTIPI (CODIGO, DESCRICAO) SELECT '55', 'Saída com Suspensão' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIPI WHERE CODIGO = '55');
INSERT INTO QZSRFSTIPI (CODIGO, DESCRICAO) SELECT '99', 'Outras Saídas' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTIPI WHERE CODIGO = '99');

-- IPI legal framing codes (a few of each group).
INSERT INTO QZSRFEnqIPI (CODIGO, DESCRICAO) SELECT '001', 'Imunidade - Livros, jornais, periódicos e o papel destinado à sua impressão' WHERE NOT EXISTS (SELECT 1 FROM QZSRFEnqIPI WHERE CODIGO = '001');
INSERT INTO QZSRFEnqIPI (CODIGO, DESCRICAO) SELECT '002', 'Imunidade - Produtos industrializados destinados ao exterior' WHERE NOT EXISTS (SELECT 1 FROM QZSRFEnqIPI WHERE CODIGO = '002');
INSERT INTO QZSRFEnqIPI (CODIGO, DESCRICAO) SELECT '003', 'Imunidade - Ouro, definido em lei como ativo financeiro ou instrumento cambial' WHERE NOT EXISTS (SELECT 1 FROM QZSRFEnqIPI WHERE CODIGO = '003');
INSERT INTO QZSRFEnqIPI (CODIGO, DESCRICAO) SELECT '004', 'Imunidade - Energia elétrica, derivados de petróleo, combustíveis e minerais do País' WHERE NOT EXISTS (SELECT 1 FROM QZSRFEnqIPI WHERE CODIGO = '004');
INSERT INTO QZSRFEnqIPI (CODIGO, DESCRICAO) SELECT '101', 'Suspensão - Óleo de menta em bruto, produzido por lavradores' WHERE NOT EXISTS (SELECT 1 FROM QZSRFEnqIPI WHERE CODIGO = '101');
INSERT INTO QZSRFEnqIPI (CODIGO, DESCRICAO) SELECT '301', 'Isenção - Produtos industrializados por instituições de educação ou de assistência social' WHERE NOT EXISTS (SELECT 1 FROM QZSRFEnqIPI WHERE CODIGO = '301');
INSERT INTO QZSRFEnqIPI (CODIGO, DESCRICAO) SELECT '601', 'Redução - Equipamentos e outros destinados à pesquisa e ao desenvolvimento tecnológico' WHERE NOT EXISTS (SELECT 1 FROM QZSRFEnqIPI WHERE CODIGO = '601');
INSERT INTO QZSRFEnqIPI (CODIGO, DESCRICAO) SELECT '999', 'Tributação normal IPI; Outros' WHERE NOT EXISTS (SELECT 1 FROM QZSRFEnqIPI WHERE CODIGO = '999');

-- Document situations.
INSERT INTO QZSRFSitDoc (CODIGO, DESCRICAO, CANCELADO) SELECT '00', 'Documento regular', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSitDoc WHERE CODIGO = '00');
INSERT INTO QZSRFSitDoc (CODIGO, DESCRICAO, CANCELADO) SELECT '01', 'Escrituração extemporânea de documento regular', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSitDoc WHERE CODIGO = '01');
INSERT INTO QZSRFSitDoc (CODIGO, DESCRICAO, CANCELADO) SELECT '02', 'Documento cancelado', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSitDoc WHERE CODIGO = '02');
INSERT INTO QZSRFSitDoc (CODIGO, DESCRICAO, CANCELADO) SELECT '03', 'Escrituração extemporânea de documento cancelado', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSitDoc WHERE CODIGO = '03');
INSERT INTO QZSRFSitDoc (CODIGO, DESCRICAO, CANCELADO) SELECT '04', 'NF-e, NFC-e ou CT-e - denegado', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSitDoc WHERE CODIGO = '04');
INSERT INTO QZSRFSitDoc (CODIGO, DESCRICAO, CANCELADO) SELECT '05', 'NF-e, NFC-e ou CT-e - Numeração inutilizada', 'S' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSitDoc WHERE CODIGO = '05');
INSERT INTO QZSRFSitDoc (CODIGO, DESCRICAO, CANCELADO) SELECT '06', 'Documento Fiscal Complementar', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSitDoc WHERE CODIGO = '06');
INSERT INTO QZSRFSitDoc (CODIGO, DESCRICAO, CANCELADO) SELECT '07', 'Escrituração extemporânea de documento complementar', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSitDoc WHERE CODIGO = '07');
INSERT INTO QZSRFSitDoc (CODIGO, DESCRICAO, CANCELADO) SELECT '08', 'Documento Fiscal emitido com base em Regime Especial ou Norma Específica', 'N' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSitDoc WHERE CODIGO = '08');

-- CFOP used by the demo documents and the usual neighbours.
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '1101', 'Compra para industrialização ou produção rural', 'Classificam-se neste código as compras de mercadorias a serem utilizadas em processo de industrialização ou produção rural.' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '1101');
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '1102', 'Compra para comercialização', 'Classificam-se neste código as compras de mercadorias a serem comercializadas.' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '1102');
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '1202', 'Devolução de venda de mercadoria adquirida ou recebida de terceiros', 'Classificam-se neste código as devoluções de vendas de mercadorias adquiridas ou recebidas de terceiros, que não tenham sido objeto de industrialização no estabelecimento.' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '1202');
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '1401', 'Compra para industrialização ou produção rural em operação com mercadoria sujeita ao regime de substituição tributária', '' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '1401');
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '1403', 'Compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária', 'Compras de mercadorias a serem comercializadas, decorrentes de operações com mercadorias sujeitas ao regime de substituição tributária.' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '1403');
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '1556', 'Compra de material para uso ou consumo', '' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '1556');
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '1949', 'Outra entrada de mercadoria ou prestação de serviço não especificada', '' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '1949');
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '2101', 'Compra para industrialização ou produção rural', '' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '2101');
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '2102', 'Compra para comercialização', 'Classificam-se neste código as compras de mercadorias a serem comercializadas, vindas de outro Estado.' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '2102');
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '5101', 'Venda de produção do estabelecimento', 'Classificam-se neste código as vendas de produtos industrializados no estabelecimento.' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '5101');
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '5102', 'Venda de mercadoria adquirida ou recebida de terceiros', 'Classificam-se neste código as vendas de mercadorias adquiridas ou recebidas de terceiros para industrialização ou comercialização, que não tenham sido objeto de qualquer processo industrial no estabelecimento.' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '5102');
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '5202', 'Devolução de compra para comercialização', '' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '5202');
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '5405', 'Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de substituição tributária, na condição de contribuinte substituído', '' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '5405');
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '5933', 'Prestação de serviço tributado pelo ISSQN', '' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '5933');
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '5949', 'Outra saída de mercadoria ou prestação de serviço não especificado', '' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '5949');
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '6101', 'Venda de produção do estabelecimento', '' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '6101');
INSERT INTO QZSCFOP (CODIGO, DESCRICAO, COMPLEMENTO) SELECT '6102', 'Venda de mercadoria adquirida ou recebida de terceiros', 'Vendas de mercadorias adquiridas ou recebidas de terceiros, destinadas a outro Estado.' WHERE NOT EXISTS (SELECT 1 FROM QZSCFOP WHERE CODIGO = '6102');

-- Credit bases.
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '01', 'Aquisição de bens para revenda' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '01');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '02', 'Aquisição de bens utilizados como insumo' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '02');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '03', 'Aquisição de serviços utilizados como insumo' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '03');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '04', 'Energia elétrica e térmica, inclusive sob a forma de vapor' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '04');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '05', 'Aluguéis de prédios' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '05');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '06', 'Aluguéis de máquinas e equipamentos' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '06');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '07', 'Armazenagem de mercadoria e frete na operação de venda' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '07');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '08', 'Contraprestações de arrendamento mercantil' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '08');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '09', 'Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado (crédito sobre encargos de depreciação)' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '09');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '10', 'Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado (crédito com base no valor de aquisição)' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '10');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '11', 'Amortização e Depreciação de edificações e benfeitorias em imóveis' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '11');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '12', 'Devolução de Vendas Sujeitas à Incidência Não-Cumulativa' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '12');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '13', 'Outras Operações com Direito a Crédito' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '13');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '14', 'Atividade de Transporte de Cargas - Subcontratação' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '14');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '15', 'Atividade Imobiliária - Custo Incorrido de Unidade Imobiliária' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '15');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '16', 'Atividade Imobiliária - Custo Orçado de unidade não concluída' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '16');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '17', 'Atividade de Prestação de Serviços de Limpeza, Conservação e Manutenção - vale-transporte, vale-refeição ou vale-alimentação, fardamento ou uniforme' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '17');
INSERT INTO QZSRFBCCred (CODIGO, DESCRICAO) SELECT '18', 'Estoque de abertura de bens' WHERE NOT EXISTS (SELECT 1 FROM QZSRFBCCred WHERE CODIGO = '18');

-- Credit types of the PIS/Pasep and Cofins credit apuração.
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '101', 'Crédito vinculado à receita tributada no mercado interno - Alíquota Básica' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '101');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '102', 'Crédito vinculado à receita tributada no mercado interno - Alíquotas Diferenciadas' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '102');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '103', 'Crédito vinculado à receita tributada no mercado interno - Alíquota por Unidade de Produto' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '103');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '104', 'Crédito vinculado à receita tributada no mercado interno - Estoque de Abertura' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '104');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '105', 'Crédito vinculado à receita tributada no mercado interno - Aquisição Embalagens para revenda' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '105');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '106', 'Crédito vinculado à receita tributada no mercado interno - Presumido da Agroindústria' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '106');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '107', 'Crédito vinculado à receita tributada no mercado interno - Outros Créditos Presumidos' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '107');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '108', 'Crédito vinculado à receita tributada no mercado interno - Importação' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '108');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '199', 'Crédito vinculado à receita tributada no mercado interno - Outros' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '199');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '201', 'Crédito vinculado à receita não tributada no mercado interno - Alíquota Básica' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '201');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '202', 'Crédito vinculado à receita não tributada no mercado interno - Alíquotas Diferenciadas' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '202');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '203', 'Crédito vinculado à receita não tributada no mercado interno - Alíquota por Unidade de Produto' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '203');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '204', 'Crédito vinculado à receita não tributada no mercado interno - Estoque de Abertura' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '204');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '205', 'Crédito vinculado à receita não tributada no mercado interno - Aquisição Embalagens para revenda' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '205');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '206', 'Crédito vinculado à receita não tributada no mercado interno - Presumido da Agroindústria' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '206');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '207', 'Crédito vinculado à receita não tributada no mercado interno - Outros Créditos Presumidos' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '207');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '208', 'Crédito vinculado à receita não tributada no mercado interno - Importação' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '208');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '299', 'Crédito vinculado à receita não tributada no mercado interno - Outros' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '299');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '301', 'Crédito vinculado à receita de exportação - Alíquota Básica' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '301');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '302', 'Crédito vinculado à receita de exportação - Alíquotas Diferenciadas' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '302');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '303', 'Crédito vinculado à receita de exportação - Alíquota por Unidade de Produto' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '303');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '304', 'Crédito vinculado à receita de exportação - Estoque de Abertura' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '304');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '305', 'Crédito vinculado à receita de exportação - Aquisição Embalagens para revenda' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '305');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '306', 'Crédito vinculado à receita de exportação - Presumido da Agroindústria' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '306');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '307', 'Crédito vinculado à receita de exportação - Outros Créditos Presumidos' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '307');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '308', 'Crédito vinculado à receita de exportação - Importação' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '308');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '399', 'Crédito vinculado à receita de exportação - Outros' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '399');
INSERT INTO QZSRFSTCred (CODIGO, DESCRICAO) SELECT '109', 'Crédito vinculado à receita tributada no mercado interno - Atividade Imobiliária' WHERE NOT EXISTS (SELECT 1 FROM QZSRFSTCred WHERE CODIGO = '109');

-- Adjustment codes of contributions and credits.
INSERT INTO QZSRFAjCred (CODIGO, DESCRICAO) SELECT '01', 'Ajuste Oriundo de Ação Judicial' WHERE NOT EXISTS (SELECT 1 FROM QZSRFAjCred WHERE CODIGO = '01');
INSERT INTO QZSRFAjCred (CODIGO, DESCRICAO) SELECT '02', 'Ajuste Oriundo de Processo Administrativo' WHERE NOT EXISTS (SELECT 1 FROM QZSRFAjCred WHERE CODIGO = '02');
INSERT INTO QZSRFAjCred (CODIGO, DESCRICAO) SELECT '03', 'Ajuste Oriundo da Legislação Tributária' WHERE NOT EXISTS (SELECT 1 FROM QZSRFAjCred WHERE CODIGO = '03');
INSERT INTO QZSRFAjCred (CODIGO, DESCRICAO) SELECT '04', 'Ajuste Oriundo Especificamente do RTT' WHERE NOT EXISTS (SELECT 1 FROM QZSRFAjCred WHERE CODIGO = '04');
INSERT INTO QZSRFAjCred (CODIGO, DESCRICAO) SELECT '05', 'Ajuste Oriundo de Outras Situações' WHERE NOT EXISTS (SELECT 1 FROM QZSRFAjCred WHERE CODIGO = '05');
INSERT INTO QZSRFAjCred (CODIGO, DESCRICAO) SELECT '06', 'Estorno' WHERE NOT EXISTS (SELECT 1 FROM QZSRFAjCred WHERE CODIGO = '06');

-- CT-e types.
INSERT INTO QZSRFTipoCF (CODIGO, DESCRICAO) SELECT '0', 'CT-e Normal' WHERE NOT EXISTS (SELECT 1 FROM QZSRFTipoCF WHERE CODIGO = '0');
INSERT INTO QZSRFTipoCF (CODIGO, DESCRICAO) SELECT '1', 'CT-e de Complemento de Valores' WHERE NOT EXISTS (SELECT 1 FROM QZSRFTipoCF WHERE CODIGO = '1');
INSERT INTO QZSRFTipoCF (CODIGO, DESCRICAO) SELECT '2', 'CT-e de Anulação de Valores' WHERE NOT EXISTS (SELECT 1 FROM QZSRFTipoCF WHERE CODIGO = '2');
INSERT INTO QZSRFTipoCF (CODIGO, DESCRICAO) SELECT '3', 'CT-e Substituto' WHERE NOT EXISTS (SELECT 1 FROM QZSRFTipoCF WHERE CODIGO = '3');

-- CPRB detail codes.
INSERT INTO QZSDetContPrev (CODIGO, DESCRICAO) SELECT '00000001', 'Exclusão de receitas de exportação' WHERE NOT EXISTS (SELECT 1 FROM QZSDetContPrev WHERE CODIGO = '00000001');
INSERT INTO QZSDetContPrev (CODIGO, DESCRICAO) SELECT '00000002', 'Exclusão de vendas canceladas e descontos incondicionais' WHERE NOT EXISTS (SELECT 1 FROM QZSDetContPrev WHERE CODIGO = '00000002');

-- CPRB activities with their validity periods (the second period of 10010001 is still open).
INSERT INTO QZSAtvContPrev (CodAtividade, DataInicioVig, DataFimVig, Aliquota, NCM, Descricao) SELECT '10010001', '2012-04-01', '2015-11-30', 2.0000, '               ', 'Serviços de Tecnologia da Informação (TI) e Tecnologia da Informação e Comunicação (TIC)' WHERE NOT EXISTS (SELECT 1 FROM QZSAtvContPrev WHERE CodAtividade = '10010001' AND DataInicioVig = '2012-04-01');
INSERT INTO QZSAtvContPrev (CodAtividade, DataInicioVig, DataFimVig, Aliquota, NCM, Descricao) SELECT '10010001', '2015-12-01', NULL, 4.5000, '               ', 'Serviços de Tecnologia da Informação (TI) e Tecnologia da Informação e Comunicação (TIC)' WHERE NOT EXISTS (SELECT 1 FROM QZSAtvContPrev WHERE CodAtividade = '10010001' AND DataInicioVig = '2015-12-01');
INSERT INTO QZSAtvContPrev (CodAtividade, DataInicioVig, DataFimVig, Aliquota, NCM, Descricao) SELECT '20010003', '2012-08-01', '2015-11-30', 1.0000, '6403.99.90     ', 'Calçados e suas partes' WHERE NOT EXISTS (SELECT 1 FROM QZSAtvContPrev WHERE CodAtividade = '20010003' AND DataInicioVig = '2012-08-01');
INSERT INTO QZSAtvContPrev (CodAtividade, DataInicioVig, DataFimVig, Aliquota, NCM, Descricao) SELECT '20010003', '2015-12-01', '2018-08-31', 1.5000, '6403.99.90     ', 'Calçados e suas partes' WHERE NOT EXISTS (SELECT 1 FROM QZSAtvContPrev WHERE CodAtividade = '20010003' AND DataInicioVig = '2015-12-01');
INSERT INTO QZSAtvContPrev (CodAtividade, DataInicioVig, DataFimVig, Aliquota, NCM, Descricao) SELECT '30010001', '2013-01-01', NULL, 2.0000, '               ', 'Construção civil - obras de infraestrutura' WHERE NOT EXISTS (SELECT 1 FROM QZSAtvContPrev WHERE CodAtividade = '30010001' AND DataInicioVig = '2013-01-01');

-- DIRF retention codes, 4 digits zero-filled on the left.
INSERT INTO CODRECFED (TIPO, GRUPO, CODIGO, DESCRICAO) SELECT 'DIRF', 'PJ', '1708', 'IRRF - Remuneração de serviços profissionais prestados por PJ' WHERE NOT EXISTS (SELECT 1 FROM CODRECFED WHERE TIPO = 'DIRF' AND GRUPO = 'PJ' AND CODIGO = '1708');
INSERT INTO CODRECFED (TIPO, GRUPO, CODIGO, DESCRICAO) SELECT 'DIRF', 'PJ', '5952', 'Retenção CSLL, Cofins e PIS/Pasep - pagamentos de PJ a PJ privado' WHERE NOT EXISTS (SELECT 1 FROM CODRECFED WHERE TIPO = 'DIRF' AND GRUPO = 'PJ' AND CODIGO = '5952');
INSERT INTO CODRECFED (TIPO, GRUPO, CODIGO, DESCRICAO) SELECT 'DIRF', 'PJ', '5960', 'Retenção Cofins - pagamentos de PJ a PJ de direito privado' WHERE NOT EXISTS (SELECT 1 FROM CODRECFED WHERE TIPO = 'DIRF' AND GRUPO = 'PJ' AND CODIGO = '5960');
INSERT INTO CODRECFED (TIPO, GRUPO, CODIGO, DESCRICAO) SELECT 'DIRF', 'PJ', '5979', 'Retenção PIS/Pasep - pagamentos de PJ a PJ de direito privado' WHERE NOT EXISTS (SELECT 1 FROM CODRECFED WHERE TIPO = 'DIRF' AND GRUPO = 'PJ' AND CODIGO = '5979');
INSERT INTO CODRECFED (TIPO, GRUPO, CODIGO, DESCRICAO) SELECT 'DIRF', 'PJ', '5987', 'Retenção CSLL - pagamentos de PJ a PJ de direito privado' WHERE NOT EXISTS (SELECT 1 FROM CODRECFED WHERE TIPO = 'DIRF' AND GRUPO = 'PJ' AND CODIGO = '5987');
INSERT INTO CODRECFED (TIPO, GRUPO, CODIGO, DESCRICAO) SELECT 'DIRF', 'PJ', '6147', 'Retenção por órgãos públicos - fornecimento de bens e serviços' WHERE NOT EXISTS (SELECT 1 FROM CODRECFED WHERE TIPO = 'DIRF' AND GRUPO = 'PJ' AND CODIGO = '6147');
INSERT INTO CODRECFED (TIPO, GRUPO, CODIGO, DESCRICAO) SELECT 'DIRF', 'PJ', '8045', 'IRRF - Comissões e corretagens pagas a PJ' WHERE NOT EXISTS (SELECT 1 FROM CODRECFED WHERE TIPO = 'DIRF' AND GRUPO = 'PJ' AND CODIGO = '8045');
INSERT INTO CODRECFED (TIPO, GRUPO, CODIGO, DESCRICAO) SELECT 'DIRF', 'PF', '0561', 'IRRF - Rendimento do trabalho assalariado' WHERE NOT EXISTS (SELECT 1 FROM CODRECFED WHERE TIPO = 'DIRF' AND GRUPO = 'PF' AND CODIGO = '0561');
INSERT INTO CODRECFED (TIPO, GRUPO, CODIGO, DESCRICAO) SELECT 'DIRF', 'PF', '0588', 'IRRF - Rendimento do trabalho sem vínculo empregatício' WHERE NOT EXISTS (SELECT 1 FROM CODRECFED WHERE TIPO = 'DIRF' AND GRUPO = 'PF' AND CODIGO = '0588');
INSERT INTO CODRECFED (TIPO, GRUPO, CODIGO, DESCRICAO) SELECT 'DIRF', 'PF', '3208', 'IRRF - Aluguéis e royalties pagos a pessoa física' WHERE NOT EXISTS (SELECT 1 FROM CODRECFED WHERE TIPO = 'DIRF' AND GRUPO = 'PF' AND CODIGO = '3208');

-- Complementary texts of the demo company.
INSERT INTO QZSCodCompl (CODIGOEMP, CODIGO, DESCRICAO) SELECT '01', '000002', 'Documento emitido por ME ou EPP optante pelo Simples Nacional' WHERE NOT EXISTS (SELECT 1 FROM QZSCodCompl WHERE CODIGOEMP = '01' AND CODIGO = '000002');
INSERT INTO QZSCodCompl (CODIGOEMP, CODIGO, DESCRICAO) SELECT '01', 'DIFAL ', 'Diferencial de alíquota recolhido por guia própria' WHERE NOT EXISTS (SELECT 1 FROM QZSCodCompl WHERE CODIGOEMP = '01' AND CODIGO = 'DIFAL ');

-- A few accounts of the referential chart (plan 10) and the links of two demo accounts.
INSERT INTO QZPlanoContasRef (CODIGOPLANO, CODIGOCONTA, DESCRICAO, OBSERVACAO, VALIDADEINI, VALIDADEFIN, TIPO) SELECT '10', '1                             ', 'Ativo', ' ', '2014-01-01', NULL, 'S' WHERE NOT EXISTS (SELECT 1 FROM QZPlanoContasRef WHERE CODIGOPLANO = '10' AND CODIGOCONTA = '1                             ');
INSERT INTO QZPlanoContasRef (CODIGOPLANO, CODIGOCONTA, DESCRICAO, OBSERVACAO, VALIDADEINI, VALIDADEFIN, TIPO) SELECT '10', '1.01                          ', 'Ativo Circulante', ' ', '2014-01-01', NULL, 'S' WHERE NOT EXISTS (SELECT 1 FROM QZPlanoContasRef WHERE CODIGOPLANO = '10' AND CODIGOCONTA = '1.01                          ');
INSERT INTO QZPlanoContasRef (CODIGOPLANO, CODIGOCONTA, DESCRICAO, OBSERVACAO, VALIDADEINI, VALIDADEFIN, TIPO) SELECT '10', '1.01.03.01.01                 ', 'Mercadorias para Revenda', ' ', '2014-01-01', NULL, 'A' WHERE NOT EXISTS (SELECT 1 FROM QZPlanoContasRef WHERE CODIGOPLANO = '10' AND CODIGOCONTA = '1.01.03.01.01                 ');
INSERT INTO QZPlanoContasRef (CODIGOPLANO, CODIGOCONTA, DESCRICAO, OBSERVACAO, VALIDADEINI, VALIDADEFIN, TIPO) SELECT '10', '3                             ', 'Resultado', ' ', '2014-01-01', NULL, 'S' WHERE NOT EXISTS (SELECT 1 FROM QZPlanoContasRef WHERE CODIGOPLANO = '10' AND CODIGOCONTA = '3                             ');
INSERT INTO QZPlanoContasRef (CODIGOPLANO, CODIGOCONTA, DESCRICAO, OBSERVACAO, VALIDADEINI, VALIDADEFIN, TIPO) SELECT '10', '3.01.01.01.01.01              ', 'Receita de Venda de Mercadorias - Mercado Interno', ' ', '2014-01-01', NULL, 'A' WHERE NOT EXISTS (SELECT 1 FROM QZPlanoContasRef WHERE CODIGOPLANO = '10' AND CODIGOCONTA = '3.01.01.01.01.01              ');
INSERT INTO QZPlanoContas (CODIGOEMP, CODIGOCONTA, TIPOCONTA, DESCRICAO) SELECT '01', '3.1.01.001                  ', 'A', 'RECEITA DE VENDAS DE MERCADORIAS' WHERE NOT EXISTS (SELECT 1 FROM QZPlanoContas WHERE CODIGOEMP = '01' AND CODIGOCONTA = '3.1.01.001                  ');
INSERT INTO QZPlanoContas (CODIGOEMP, CODIGOCONTA, TIPOCONTA, DESCRICAO) SELECT '01', '1.1.03.001                  ', 'A', 'ESTOQUE DE MERCADORIAS' WHERE NOT EXISTS (SELECT 1 FROM QZPlanoContas WHERE CODIGOEMP = '01' AND CODIGOCONTA = '1.1.03.001                  ');
INSERT INTO QZSRelPlanoRef (CODIGOEMP, CODIGOCONTA, CODIGOCONTAREF, CNPJUNIDADE, DESCRICAO) SELECT '01', '3.1.01.001                  ', '3.01.01.01.01.01              ', '12345678000195', ' ' WHERE NOT EXISTS (SELECT 1 FROM QZSRelPlanoRef WHERE CODIGOEMP = '01' AND CODIGOCONTA = '3.1.01.001                  ');
