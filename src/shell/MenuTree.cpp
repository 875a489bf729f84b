/*
 * Holds the menu as a flat table of dotted numbers and answers two questions about it: which entry
 * a control name belongs to, and which entries a set of grants leaves visible. The nesting is not
 * stored; it is derived from the number, as is the code that grants are matched against. The rows
 * are converted once, on the first menuTree call, and both the lookup and the rights filter read
 * that one list. A group must stand above its descendants in the table, because the filter settles
 * the rights in a single pass from top to bottom.
 */
#include "shell/MenuTree.h"

#include <QHash>

namespace vexqz {

namespace {
// One table row in plain C strings, so the table is constant data and no QString is built before
// menuTree first runs. The rows are filled by position: {"1.1.1", "1.1.1- Empresa", "mnuTabEmp",
// "frmTabCTBEmp", false} depends on the fields keeping this order, and since four of them share a
// type, swapping two would still compile.
struct RawEntry {
    const char* number;
    // Text in UTF-8, with & before the mnemonic letter where there is one. It repeats the number,
    // but nothing here parses it, so renumbering a row means changing both strings.
    const char* caption;
    // Key of the entry for findMenuEntry and for the result of visibleEntries. It has to be
    // unique: the lookup stops at the first match, and the set would fold two entries of the same
    // name into one. Groups need a name too, as they are shown or hidden like the rest.
    const char* control;
    // Empty on the group rows. It cannot serve as a key: frmMovQZFINTitu stands under both
    // mnuMovQZTituCP and mnuMovQZTituCR, so only the control name tells payables from receivables.
    const char* window;
    // Set by hand, not worked out from the numbers; in the table it goes together with an empty
    // window. The rights filter does not look at it, so a group needs a grant of its own just as a
    // leaf does.
    bool group;
};

// Groups whose captions the system never named carry plain captions in the same style.
const RawEntry kEntries[] = {
    {"1.1", "1.1- &Parâmetros", "mnuTabZQ", "", true},
    {"1.1.1", "1.1.1- Empresa", "mnuTabEmp", "frmTabCTBEmp", false},
    {"1.1.2", "1.1.2- Unidade", "mnuTabUni", "frmTabUni", false},
    {"1.1.3", "1.1.3- Matricula", "mnuTabMat", "frmTabMat", false},
    {"1.1.4", "1.1.4- Au&xiliares", "mnuTabArq", "", true},
    {"1.1.4.1", "1.1.4.1- País", "mnuTabPai", "frmtabPai", false},
    {"1.1.4.2", "1.1.4.2- Região", "mnuTabRegiaoUF", "frmTabRegiaoUF", false},
    {"1.1.4.3", "1.1.4.3- UF", "mnuTabAux", "frmTabAux", false},
    {"1.1.4.4", "1.1.4.4- Município", "mnuTabMunicipio", "frmTabMunicipio", false},
    {"1.1.4.5", "1.1.4.5- CEP", "mnuTabQZCEP", "frmTabQZCep", false},
    {"1.1.4.6", "1.1.4.6- Qualificação do Assinante (DNRC)", "mnuTabQualAssinante", "frmTabQualAssinante", false},
    {"1.1.4.7", "1.1.4.7- Regime Especial de Tributação da Nota (NFS-e)", "mnuTabCodRegTrib", "frmTabCodRegTrib", false},
    {"1.1.5", "1.1.5- &Utilitários", "mnuTabUtl", "", true},
    {"1.1.5.1", "1.1.5.1- Funções", "mnuTabFun", "frmTabFuncoes", false},
    {"1.1.5.2", "1.1.5.2- Permissões a Funções", "mnuTabPer", "frmTabPer", false},
    {"1.1.5.3", "1.1.5.3- Consulta Permissões", "mnuTabConPer", "frmTabConPer", false},
    {"1.1.5.4", "1.1.5.4- Consulta conexões ativas", "mnuConTabCon", "frmConTabCon", false},
    {"1.2", "1.2- &Auxiliares", "mnuGrp12", "", true},
    {"1.2.1", "1.2.1- Cadastros &IN86", "mnuGrp121", "", true},
    {"1.2.1.1", "1.2.1.1- Pessoas Físicas e Jurídicas", "mnuTabQZEmp", "frmTabQZEmp", false},
    {"1.2.1.2", "1.2.1.2- Mercadorias e Serviços", "mnuTabQZItm", "frmTabQZItm", false},
    {"1.2.1.3", "1.2.1.3- Proventos/Descontos", "mnuTabQZTpd", "frmTabQZTpd", false},
    {"1.2.2", "1.2.2- Cadastros &SPED", "mnuGrp122", "", true},
    {"1.2.2.1", "1.2.2.1- Pessoas Físicas e Jurídicas", "mnuTabQZSEmp", "frmTabQZSEmp", false},
    {"1.2.2.2", "1.2.2.2- Unidades de Medida", "mnuTabQZSUnM", "frmTabQZSUnM", false},
    {"1.2.2.3", "1.2.2.3- Gêneros do Item", "mnuTabQZSGit", "frmTabQZSGit", false},
    {"1.2.2.4", "1.2.2.4- Grupos de Serviços", "mnuTabQZSServGrp", "frmTabQZSServGrp", false},
    {"1.2.2.5", "1.2.2.5- Serviços Federais", "mnuTabQZSServFed", "frmTabQZSServFed", false},
    {"1.2.2.6", "1.2.2.6- Mercadorias e Serviços", "mnuTabQZSItm", "frmTabQZSItm", false},
    {"1.2.2.7", "1.2.2.7- Códigos Complementares dos Documentos Fiscais", "mnuTabQZSCcp", "frmTabQZSCcp", false},
    {"1.2.2.8", "1.2.2.8- Plano de Contas RFB", "mnuTabQZSPrf", "frmTabQZSPrf", false},
    {"1.2.2.9", "1.2.2.9- Informações Complementares do Plano de Contas", "mnuTabQZSPrc", "frmTabQZSPrc", false},
    {"1.2.2.10", "1.2.2.10- Tabela de Códigos de Base de Cálculo do Crédito", "mnuTabQZSBCCred", "frmTabQZSRFBCCred", false},
    {"1.2.2.11", "1.2.2.11- Tabela de Códigos da Situação Tributária referente ao Pis/Pasep", "mnuTabQZSSTPis", "frmTabQZSRFSTPis", false},
    {"1.2.2.12", "1.2.2.12- Tabela de Códigos da Situação Tributária referente ao Cofins", "mnuTabQZSSTCof", "frmTabQZSRFSTCof", false},
    {"1.2.2.13", "1.2.2.13- Tabela de Códigos da Situação Tributária referente ao Icms", "mnuTabQZSSTIcms", "frmTabQZSRFSTIcms", false},
    {"1.2.2.14", "1.2.2.14- Tabela de Códigos da Situação Tributária referente ao IPI", "mnuTabQZSSTIpi", "frmTabQZSRFSTIpi", false},
    {"1.2.2.15", "1.2.2.15- Tabela de Código de enquadramento legal do IPI", "mnuTabQZSEnqIPI", "frmTabQZSRFEnqIPI", false},
    {"1.2.2.16", "1.2.2.16- Tabela de Códigos de Situação do Documento", "mnuTabQZSSitDoc", "frmTabQZSRFSitDoc", false},
    {"1.2.2.17", "1.2.2.17- Tabela de CFOP", "mnuTabQZSCFOP", "frmTabQZSCFOP", false},
    {"1.2.2.18", "1.2.2.18- Tabela de Códigos de Tipo de Crédito para Apuração dos PIS/PASEP e Cofins", "mnuTabQZSTipoCred", "frmTabQZSRFTipoCred", false},
    {"1.2.2.19", "1.2.2.19- Tabela de Códigos de Ajustes de Contribuição ou Créditos", "mnuTabQZSAjCred", "frmTabQZSRFAjCred", false},
    {"1.2.2.20", "1.2.2.20- Tabela de Códigos de Retenção de Impostos", "mnuTabRef", "frmTabRef", false},
    {"1.2.2.21", "1.2.2.21- Tabela de Tipos de Conhecimento de Frete", "mnuTabQZSTipoCFrete", "frmTabQZSRFTipoCFrete", false},
    {"1.2.2.22", "1.2.2.22- Tabela de Códigos de Atividades Sujeitos à Contribuição Previdenciária ", "mnuTabQZSAtv", "frmTabQZSRFAtv", false},
    {"1.2.2.23", "1.2.2.23- Tabela de Códigos para detalhamento do reg. de Contribuição Previdenciária ", "mnuTabQZSDetCP", "frmTabQZSRFDetCP", false},
    {"1.2.3", "1.2.3- Plano de Contas ", "mnuTabQZPln", "frmTabQZPln", false},
    {"1.2.4", "1.2.4- Naturezas de Operação", "mnuTabQZNtp", "frmTabQZNtp", false},
    {"1.2.5", "1.2.5- Documento Fiscais (Conv. ICMS 57/95)", "mnuTabQZDoF", "frmTabQZDoF", false},
    {"1.2.6", "1.2.6- Centro de Custos/Despesas", "mnuTabQZCCt", "frmTabQZCCt", false},
    {"1.2.7", "1.2.7- EFD-&Reinf", "mnuGrp127", "", true},
    {"1.2.7.1", "1.2.7.1- Tabela de Códigos de Serviços", "mnuTabQZRServ", "frmTabQZRServ", false},
    {"1.3", "1.3- &Registros", "mnuGrp13", "", true},
    {"1.3.1", "1.3.1- &IN86", "mnuGrp131", "", true},
    {"1.3.1.1", "1.3.1.1- &Registros Contábeis", "mnuGrp1311", "", true},
    {"1.3.1.1.1", "1.3.1.1.1- Lançamentos Contábeis", "mnuMovQZCTBLanc", "frmMovQZCTBLanc", false},
    {"1.3.1.1.2", "1.3.1.1.2- Saldos Mensais", "mnuMovQZCTBSald", "frmMovQZCTBSald", false},
    {"1.3.1.1.3", "1.3.1.1.3- Lançamentos Contábeis - MANAD", "mnuMovQZMANAD", "frmMovQZMANAD", false},
    {"1.3.1.2", "1.3.1.2- &Fornecedores e Clientes-Contas a Pagar e Receber", "mnuMovQZTitulo", "", true},
    {"1.3.1.2.1", "1.3.1.2.1- Contas a Pagar", "mnuMovQZTituCP", "frmMovQZFINTitu", false},
    {"1.3.1.2.2", "1.3.1.2.2- Contas a Receber", "mnuMovQZTituCR", "frmMovQZFINTitu", false},
    {"1.3.1.3", "1.3.1.3- &Notas Fiscais", "mnuGrp1313", "", true},
    {"1.3.1.3.1", "1.3.1.3.1- NF de &Mercadorias emitidas pela PJ", "mnuGrp13131", "", true},
    {"1.3.1.3.1.1", "1.3.1.3.1.1- Arquivo Mestre", "mnuMovZQNotaPJM", "frmMovQZFISNFPMestre", false},
    {"1.3.1.3.1.2", "1.3.1.3.1.2- Arquivo de Itens", "mnuMovZQNotaPJI", "frmMovQZFISNFPItem", false},
    {"1.3.1.3.1.3", "1.3.1.3.1.3- Arquivo de Complemento PIS/Cofins - Notas Fiscais da Saída", "mnuMovZQNotaPJIPC", "frmMovQZFISNFPItemPC", false},
    {"1.3.1.3.1.4", "1.3.1.3.1.4- Arquivo de Complemento PIS/Cofins - Notas Fiscais de Entrada", "mnuMovZQNotaPJIPCe", "frmMovQZFISNFPItemPCe", false},
    {"1.3.1.3.1.5", "1.3.1.3.1.5- Arquivo de Complemento Imp. Ret. - Notas Fiscais da Saída", "mnuMovZQNotaPJMRs", "frmMovQZFISNFPMRs", false},
    {"1.3.1.3.1.6", "1.3.1.3.1.6- Arquivo de Complemento Imp. Ret. - Notas Fiscais de Entrada", "mnuMovZQNotaPJMRe", "frmMovQZFISNFPMRe", false},
    {"1.3.1.3.2", "1.3.1.3.2- NF de Mercadorias emitidas por &Terceiros", "mnuGrp13132", "", true},
    {"1.3.1.3.2.1", "1.3.1.3.2.1- Arquivo Mestre", "mnuMovZQNotaTrM", "frmMovQZFISNFTMestre", false},
    {"1.3.1.3.2.2", "1.3.1.3.2.2- Arquivo de Itens", "mnuMovZQNotaTrI", "frmMovQZFISNFTItem", false},
    {"1.3.1.3.2.3", "1.3.1.3.2.3- Arquivo de Complemento PIS/Cofins", "mnuMovZQNotaTrIPCe", "frmMovQZFISNFTItemPCe", false},
    {"1.3.1.3.2.4", "1.3.1.3.2.4- Arquivo de Complemento de Imp. Retidos", "mnuMovZQNotaTrMRe", "frmMovQZFISNFTMRe", false},
    {"1.3.1.3.3", "1.3.1.3.3- NF de &Serviços emitidas pela PJ", "mnuGrp13133", "", true},
    {"1.3.1.3.3.1", "1.3.1.3.3.1- Arquivo Mestre", "mnuMovZQNotaSrM", "frmMovQZFISNFSMestre", false},
    {"1.3.1.3.3.2", "1.3.1.3.3.2- Arquivo de Itens", "mnuMovZQNotaSrI", "frmMovQZFISNFSItem", false},
    {"1.3.1.3.3.3", "1.3.1.3.3.3- Arquivo de Complemento PIS/Cofins", "mnuMovZQNotaSrIPC", "frmMovQZFISNFSItemPC", false},
    {"1.3.1.3.3.4", "1.3.1.3.3.4- Arquivo de Complemento de Imp. Retidos", "mnuMovZQNotaSrMRs", "frmMovQZFISNFSMRs", false},
    {"1.3.1.3.4", "1.3.1.3.4- NF de Serviços emitidas por Te&rceiros", "mnuGrp13134", "", true},
    {"1.3.1.3.4.1", "1.3.1.3.4.1- Arquivo Mestre", "mnuMovZQNotaSrTM", "frmMovQZFISNFSTMestre", false},
    {"1.3.1.3.4.2", "1.3.1.3.4.2- Arquivo de Itens", "mnuMovZQNotaSrTI", "frmMovQZFISNFSTItem", false},
    {"1.3.1.3.4.3", "1.3.1.3.4.3- Arquivo de Complemento PIS/Cofins", "mnuMovZQNotaSrTIPCe", "frmMovQZFISNFSTItemPCe", false},
    {"1.3.1.3.4.4", "1.3.1.3.4.4- Arquivo de Complemento de Imp. Retidos", "mnuMovZQNotaSrTMRe", "frmMovQZFISNFSTMRe", false},
    {"1.3.1.4", "1.3.1.4- &Comercio Exterior", "mnuMovQZCEX", "", true},
    {"1.3.1.4.1", "1.3.1.4.1- Exportação", "mnuMovQZCEXExp", "frmMovQZCEXExp", false},
    {"1.3.1.4.2", "1.3.1.4.2- Importação", "mnuMovQZCEXImp", "frmMovQZCEXImp", false},
    {"1.3.1.5", "1.3.1.5- Controle de &Estoque e Registro de Inventario", "mnuGrp1315", "", true},
    {"1.3.1.5.1", "1.3.1.5.1- Controle de Estoque", "mnuMovQZESTEst", "frmMovQZESTEst", false},
    {"1.3.1.5.2", "1.3.1.5.2- Registro de Inventario", "mnuMovQZESTInv", "frmMovQZESTInv", false},
    {"1.3.1.6", "1.3.1.6- Insumos / Produto", "mnuMovQZESTPro", "frmMovQZESTPro", false},
    {"1.3.1.7", "1.3.1.7- Controle Patrimonial", "mnuMovQZCP", "frmMovQZPATBens", false},
    {"1.3.1.8", "1.3.1.8- &Folha de Pagamento", "mnuGrp1318", "", true},
    {"1.3.1.8.1", "1.3.1.8.1- Folha de Pagamento", "mnuMovQZFolPag", "frmMovQZFolFPag", false},
    {"1.3.1.8.2", "1.3.1.8.2- Cadastro de Empregados", "mnuMovQZFolEmp", "frmMovQZFolFEmp", false},
    {"1.3.2", "1.3.2- &SPED PIS/Cofins", "mnuGrp132", "", true},
    {"1.3.2.1", "1.3.2.1- &Documentos Fiscais", "mnuGrp1321", "", true},
    {"1.3.2.1.1", "1.3.2.1.1- Notas Fiscais de Serviços", "mnuMovQZSNfs", "frmMovQZSNfs", false},
    {"1.3.2.1.2", "1.3.2.1.2- Notas Fiscais, Avulsas, de Produtor e NF-e ", "mnuMovQZSNfp", "frmMovQZSNfp", false},
    {"1.3.2.1.3", "1.3.2.1.3- Aquisição de Energia Elétrica, Água canalizada ou Gás", "mnuMovQZSNfEn", "frmMovQZSNfEn", false},
    {"1.3.2.1.4", "1.3.2.1.4- Aquisição de Serviços de Transportes ", "mnuMovQZSNfCh", "frmMovQZSNfCh", false},
    {"1.3.2.1.5", "1.3.2.1.5- Aquisição de Serviços de Comunicação e Telecomunicação", "mnuMovQZSNfCm", "frmMovQZSNfCm", false},
    {"1.3.2.2", "1.3.2.2- &Outras Operações", "mnuGrp1322", "", true},
    {"1.3.2.2.1", "1.3.2.2.1- Outros Doc./Oper. Geradoras de Contribuição e Créditos", "mnuMovQZSOutDcc", "frmMovQZSOutDcc", false},
    {"1.3.2.2.2", "1.3.2.2.2- Bens Incorporados ao Ativo Imobilizado", "mnuMovQZSOutAtv", "frmMovQZSOutAtv", false},
    {"1.3.2.2.3", "1.3.2.2.3- Contribuição Retida na Fonte", "mnuMovQZSOutRet", "frmMovQZSOutRet", false},
    {"1.3.2.3", "1.3.2.3- &Apuração de Créditos", "mnuGrp1323", "", true},
    {"1.3.2.3.1", "1.3.2.3.1- Créditos de PIS/PASEP", "mnuMovQZSApurPIS", "frmMovQZSApurPIS", false},
    {"1.3.2.3.2", "1.3.2.3.2- Créditos de COFINS", "mnuMovQZSApurCOF", "frmMovQZSApurCOF", false},
    {"1.3.2.4", "1.3.2.4- &Contribuição Previdenciária sobre a Receita Bruta", "mnuGrp1324", "", true},
    {"1.3.2.4.1", "1.3.2.4.1- Registro do Regime de Apuração", "mnuMovQZSRegApur", "frmMovQZSCPRegApur", false},
    {"1.3.2.4.2", "1.3.2.4.2- Contribuição Previdenciária sobre a Receita Bruta", "mnuMovQZSCPDet", "frmMovQZSCPDet", false},
    {"1.3.2.4.3", "1.3.2.4.3- Consolidação da Contribuição Previdenciária sobre a Receita Bruta", "mnuMovQZSRegC", "frmMovQZSCPRegC", false},
    {"1.3.2.5", "1.3.2.5- Gera Arquivo Sped - PIS/Cofins", "mnuMovQZSpc", "frmMovQZSpc", false},
    {"1.3.2.6", "1.3.2.6- Gera Arquivo Sped - PIS/Cofins (a partir de 04/2025)", "mnuMovQZSpc202504", "frmMovQZSpc202504", false},
    {"1.3.3", "1.3.3- EFD-&Reinf", "mnuGrp133", "", true},
    {"1.3.3.1", "1.3.3.1- Processos Administrativos/Judiciais", "mnuMovQZRPr", "frmMovQZRPr", false},
    {"1.3.3.2", "1.3.3.2-Retenção Contribuição Previdenciária - Serviços Prestados/Tomados", "mnuMovQZRNfs", "frmMovQZRNfs", false},
    {"1.3.3.3", "1.3.3.3- &Contribuição Previdenciária sobre a Receita Bruta", "mnuGrp1333", "", true},
    {"1.3.3.3.1", "1.3.3.3.1- Registro do Regime de Apuração", "mnuMovQZRCPRegApur", "frmMovQZRCPRegApur", false},
    {"1.3.3.3.2", "1.3.3.3.2- Contribuição Previdenciária sobre a Receita Bruta", "mnuMovQZRCPDet", "frmMovQZRCPDet", false},
    {"1.3.3.5", "1.3.3.5- Gera Arquivo Sped - Reinf", "mnuMovQZRen", "frmMovQZRen", false},
    {"1.6", "1.6- &Conferência", "mnuGrp16", "", true},
    {"1.6.1", "1.6.1- &IN86", "mnuGrp161", "", true},
    {"1.6.1.1", "1.6.1.1- &Registros Contábeis", "mnuGrp1611", "", true},
    {"1.6.1.1.1", "1.6.1.1.1- Lançamentos Contábeis", "mnuConQZCTBLanc", "frmConQZCTBLanc", false},
    {"1.6.1.1.2", "1.6.1.1.2- Saldos Mensais", "mnuConQZCTBSald", "frmConQZCTBSald", false},
    {"1.6.1.2", "1.6.1.2- Contas a &Pagar e Receber", "mnuGrp1612", "", true},
    {"1.6.1.2.1", "1.6.1.2.1- Contas a Pagar", "mnuConQZTituCP", "frmConQZTituCP", false},
    {"1.6.1.2.2", "1.6.1.2.2- Contas a Receber", "mnuConQZTituCR", "frmConQZTituCR", false},
    {"1.6.1.3", "1.6.1.3- &Notas Fiscais", "mnuGrp1613", "", true},
    {"1.6.1.3.1", "1.6.1.3.1- NF de &Mercadorias emitidas pela PJ", "mnuGrp16131", "", true},
    {"1.6.1.3.1.1", "1.6.1.3.1.1- Arquivo Mestre", "mnuConQZFISNotaPJm", "frmConQZNfPM", false},
    {"1.6.1.3.1.2", "1.6.1.3.1.2- Arquivo de Itens", "mnuConQZFISNotaPJi", "frmConQZNfPI", false},
    {"1.6.1.3.1.3", "1.6.1.3.1.3- Complemento de PIS/Pasep e Cofins", "mnuConQZFISNotaPJiC", "frmConQZNfPiC", false},
    {"1.6.1.3.1.4", "1.6.1.3.1.4- Complemento de Impostos Retidos", "mnuConQZFISNotaPJmC", "frmConQZNfPmC", false},
    {"1.6.1.3.2", "1.6.1.3.2- NF de Mercadorias emitidas por &Terceiros", "mnuGrp16132", "", true},
    {"1.6.1.3.2.1", "1.6.1.3.2.1- Arquivo Mestre", "mnuConQZFISNotaTrm", "frmConQZNfTM", false},
    {"1.6.1.3.2.2", "1.6.1.3.2.2- Arquivo de Itens", "mnuConQZFISNotaTri", "frmConQZNfTI", false},
    {"1.6.1.3.2.3", "1.6.1.3.2.3- Complemento de PIS/Pasep e Cofins", "mnuConQZFISNotaTriC", "frmConQZNfTiC", false},
    {"1.6.1.3.2.4", "1.6.1.3.2.4- Complemento de Impostos Retidos", "mnuConQZFISNotaTrmC", "frmConQZNfTmC", false},
    {"1.6.1.3.3", "1.6.1.3.3- NF de &Serviços emitidas pela PJ", "mnuGrp16133", "", true},
    {"1.6.1.3.3.1", "1.6.1.3.3.1- Arquivo Mestre", "mnuConQZFISNotaSrm", "frmConQZNfSM", false},
    {"1.6.1.3.3.2", "1.6.1.3.3.2- Arquivo de Itens", "mnuConQZFISNotaSri", "frmConQZNfSI", false},
    {"1.6.1.3.3.3", "1.6.1.3.3.3- Complemento de PIS/Pasep e Cofins", "mnuConQZFISNotaSriC", "frmConQZNfSiC", false},
    {"1.6.1.3.3.4", "1.6.1.3.3.4- Complemento de Impostos Retidos", "mnuConQZFISNotaSrmC", "frmConQZNfSmC", false},
    {"1.6.1.3.4", "1.6.1.3.4- NF de Serviços emitidas por &Terceiros", "mnuGrp16134", "", true},
    {"1.6.1.3.4.1", "1.6.1.3.4.1- Arquivo Mestre", "mnuConQZFISNotaSTrm", "frmConQZNfsTM", false},
    {"1.6.1.3.4.2", "1.6.1.3.4.2- Arquivo de Itens", "mnuConQZFISNotaSTrI", "frmConQZNfsTI", false},
    {"1.6.1.3.4.3", "1.6.1.3.4.3- Complemento de PIS/Pasep e Cofins", "mnuConQZFISNotaSTriC", "frmConQZNfsTiC", false},
    {"1.6.1.3.4.4", "1.6.1.3.4.4- Complemento de Impostos Retidos", "mnuConQZFISNotaSTrmC", "frmConQZNfsTmC", false},
    {"1.6.1.4", "1.6.1.4- &Comercio Exterior", "mnuGrp1614", "", true},
    {"1.6.1.4.1", "1.6.1.4.1- Exportação", "mnuConQZCEXExp", "frmConQZExp", false},
    {"1.6.1.4.2", "1.6.1.4.2- Importação", "mnuConQZCEXImp", "frmConQZImp", false},
    {"1.6.1.5", "1.6.1.5- Controle de &Estoque e Registro de Inventario", "mnuGrp1615", "", true},
    {"1.6.1.5.1", "1.6.1.5.1- Controle de Estoque", "mnuConQZESTEst", "frmConQZEst", false},
    {"1.6.1.5.2", "1.6.1.5.2- Registro de Inventario", "mnuConQZESTInv", "frmConQZInv", false},
    {"1.6.1.6", "1.6.1.6- Insumos / Produto", "mnuConQZESTPro", "frmConQZPro", false},
    {"1.6.1.7", "1.6.1.7- Controle Patrimonial", "mnuConQZCP", "frmConQZPATBens", false},
    {"1.6.1.8", "1.6.1.8- &Folha de Pagamento", "mnuGrp1618", "", true},
    {"1.6.1.8.1", "1.6.1.8.1- Folha de Pagamento", "mnuConQZFolPag", "frmConQZFolFPag", false},
    {"1.6.1.9", "1.6.1.9- &Cadastros", "mnuGrp1619", "", true},
    {"1.6.1.9.1", "1.6.1.9.1- Pessoas Físicas e Jurídicas", "mnuConQZTEmp", "frmConQZTEmp", false},
    {"1.6.2", "1.6.2- &SPED PIS/Cofins", "mnuGrp162", "", true},
    {"1.6.2.1", "1.6.2.1- &Documentos Fiscais", "mnuGrp1621", "", true},
    {"1.6.2.1.1", "1.6.2.1.1- Notas Fiscais de Serviços", "mnuConQZSNfS", "frmConQZSNfS", false},
    {"1.6.2.1.2", "1.6.2.1.2- Notas Fiscais, Avulsas, de Produtor e NF-e ", "mnuConQZSNfP", "frmConQZSNfP", false},
    {"1.6.2.1.3", "1.6.2.1.3- Aquisição de Energia Elétrica, Água canalizada ou Gás", "mnuConQZSNfEn", "frmConQZSNfEn", false},
    {"1.6.2.1.4", "1.6.2.1.4- Aquisição de Serviços de Transportes ", "mnuConQZSNfCh", "frmConQZSNfCh", false},
    {"1.6.2.1.5", "1.6.2.1.5- Aquisição de Comunicação e Telecomunicação", "mnuConQZSNfCm", "frmConQZSNfCm", false},
    {"1.6.2.2", "1.6.2.2- &Outras Operações", "mnuGrp1622", "", true},
    {"1.6.2.2.1", "1.6.2.2.1- Outros Doc./Oper. Geradoras de Contribuição e Créditos", "mnuConQZSOuDc", "frmConQZSOuDc", false},
    {"1.6.2.2.2", "1.6.2.2.2- Bens Incorporados ao Ativo Imobilizado", "mnuConQZSOuAt", "frmConQZSOuAt", false},
    {"1.6.2.2.3", "1.6.2.2.3- Contribuição Retida na Fonte", "mnuConQZSOuRe", "frmConQZSOuRe", false},
    {"1.6.2.3", "1.6.2.3- Resumo por Sit. Tributária PIS e Cofins", "mnuConQZSRSTrib", "frmConQZSRStrib", false},
};
}  // namespace

QString MenuEntry::functionCode() const { return QString(number).remove(QLatin1Char('.')); }

QString MenuEntry::parentNumber() const {
    // Searching from the end matters, as the first dot would make 1 the parent of everything.
    const int dot = number.lastIndexOf(QLatin1Char('.'));
    // A number with no dot has no parent and gives a null string. The test is needed because left
    // with a negative length returns the whole string, which would make such an entry its own
    // parent.
    return dot < 0 ? QString() : number.left(dot);
}

int MenuEntry::depth() const { return number.count(QLatin1Char('.')); }

// Returns the one shared list, in table order, with parents ahead of their children. The reference
// stays valid until the program's static objects are destroyed, and as the list is const its
// elements do not move, which is what lets findMenuEntry hand out pointers into it.
const QVector<MenuEntry>& menuTree() {
    // A static local is built on the first call, so code running during the start-up of other
    // static objects can already use the tree, and the language makes concurrent first calls wait
    // for a single initialisation. The lambda allows the finished list to be const although it is
    // filled in a loop.
    static const QVector<MenuEntry> tree = [] {
        QVector<MenuEntry> out;
        // Only the captions hold accented letters, so they alone go through fromUtf8; fromLatin1
        // would split the â of Parâmetros into two wrong characters. Numbers, control names and
        // window names are plain ASCII, where both conversions agree. An accent added to one of
        // those would need fromUtf8 as well.
        for (const RawEntry& r : kEntries)
            out.push_back({QString::fromLatin1(r.number), QString::fromUtf8(r.caption), QString::fromLatin1(r.control),
                           QString::fromLatin1(r.window), r.group});
        return out;
    }();
    return tree;
}

// Walks the list until the name matches, comparing case-sensitively. The caller does not own the
// result and must not delete it; it can be kept, as it points into the static list. Groups are
// found as well, so a non-null result does not mean that there is a window to open.
const MenuEntry* findMenuEntry(const QString& control) {
    // The loop variable has to be a reference: with a copy, the address returned would be that of
    // a local destroyed on return.
    for (const MenuEntry& e : menuTree())
        if (e.control == control) return &e;
    // Reached for an unknown name, and also for an empty one, since every row has a control name.
    // Callers must test for null before using the entry.
    return nullptr;
}

QSet<QString> visibleEntries(bool restricted, const QSet<QString>& grantedCodes) {
    // Two sets run in parallel because the result is by control name while a parent can only be
    // looked up by number. The result is unordered; menu order has to come from menuTree.
    QSet<QString> visible;
    // The root 1 has no row and so could never be marked visible by the loop. Without this seed
    // 1.1, 1.2, 1.3 and 1.6 would fail the parent test, and everything below them in turn. It also
    // means that no grant for a code 1 is needed.
    QSet<QString> visibleNumbers{QStringLiteral("1")};
    // One pass is enough because a parent's outcome is already known when its children come up. A
    // row placed above its own group would be dropped even with all the grants, as the group's
    // number would not be in the set yet.
    for (const MenuEntry& e : menuTree()) {
        // Looking at the direct parent covers all the ancestors, since that parent was itself
        // admitted only under a visible one.
        if (!visibleNumbers.contains(e.parentNumber())) continue;
        // Grants are compared without dots, so a granted "1.1.1" matches nothing while "111" does.
        // Skipping here also leaves the number out of visibleNumbers, which hides the whole
        // branch. A restricted user with no grants therefore gets an empty set.
        if (restricted && !grantedCodes.contains(e.functionCode())) continue;
        // A group is admitted on its own grant, whether or not anything below it will be: with
        // only 11 granted the result is mnuTabZQ alone.
        visible.insert(e.control);
        // Leaves are recorded too; this has no effect, as no row names them as parent, and it
        // spares a test on the group flag.
        visibleNumbers.insert(e.number);
    }
    // Granted codes that match no row are simply never looked up, so leftovers from removed
    // entries do not affect the result.
    return visible;
}

}  // namespace vexqz
