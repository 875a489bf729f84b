/*
 * Holds the two fixed descriptions, one for PIS/Pasep and one for Cofins, that let the same credit
 * code serve both contributions. Each one gathers table and column names, window and field names,
 * Portuguese texts, and the address of the function that checks the sums. CreditGateway takes the
 * table and column names from it to build its configurations and queries, so choosing a
 * contribution comes down to choosing which object to pass along. Both objects are constant and
 * carry no state of a credit being edited. A difference between the contributions belongs here as
 * a value rather than as a branch in the shared code.
 */
#include "sped/registers/credits/CreditTax.h"

#include "common/SomasSped.h"

namespace vexqz {

const CreditTax& CreditTax::pis() {
    static const CreditTax t{
        .window = QStringLiteral("frmMovQZSApurPIS"),
        .title = QStringLiteral("Crédito de PIS/Pasep relativo ao período"),
        .menu = QStringLiteral("mnuMovQZSApurPIS"),
        .table = QStringLiteral("QZSRegAPIS"),
        .baseTable = QStringLiteral("QZSRegAPISd"),
        .adjustmentTable = QStringLiteral("QZSRegAPISa"),
        .rateColumn = QStringLiteral("ALIQPIS"),
        .baseColumn = QStringLiteral("BASECALCPIS"),
        .unitRateColumn = QStringLiteral("QTDALIQPIS"),
        .quantityColumn = QStringLiteral("QTDBASECALCPIS"),
        .rateField = QStringLiteral("txtPercPIS"),
        .baseField = QStringLiteral("txtBCPIS"),
        .unitRateField = QStringLiteral("txtPercPISQtd"),
        .quantityField = QStringLiteral("txtBCPISQtd"),
        .baseLabel = QStringLiteral("Base de Calculo do PIS"),
        .quantityLabel = QStringLiteral("Qtd. - Base de Calc. PIS"),
        .unitRateLabel = QStringLiteral("Aliq. do PIS (R$)"),
        .rateHint = QStringLiteral("Informe a aliquota de PIS."),
        .baseHint = QStringLiteral("Informe o valor da Base de Calculo para o PIS."),
        .quantityHint = QStringLiteral("Informe a quantidade – Base de cálculo do PIS, caso tenha optado por apurar com "
                                       "base na quantidade de produto vendida."),
        .unitRateHint = QStringLiteral("Informe o valor da alíquota de PIS expressa em reais, para apuração sobre a base "
                                       "de cálculo expressa em quantidade."),
        .baseGridCaption = QStringLiteral("Detalhamento da Base de Calculo do Crédito Apurado no Período - PIS/Pasep"),
        .adjustmentGridCaption = QStringLiteral("Ajustes do Crédito de PIS/Pasep Apurado"),
        .dateHint = QStringLiteral("Informe a data de referência do crédito do PIS/PASEP."),
        .blankDateMessage = QStringLiteral("Informe a data de referência do crédito PIS/PASEP."),
        .includeHint = QStringLiteral("Incluir os dados do crédito PIS/PASEP no cadastro"),
        .changeHint = QStringLiteral("Alterar os dados do crédito PIS/PASEP"),
        .deleteHint = QStringLiteral("Excluir os dados do crédito PIS/PASEP no cadastro"),
        .cstColumn = QStringLiteral("STPIS"),
        .cstTable = QStringLiteral("QZSRFSTPis"),
        .cstAlias = QStringLiteral("DESCSTPIS"),
        .cstHeading = QStringLiteral("Sit. Trib. PIS"),
        .baseValueColumns = {QStringLiteral("BASECALCPIST"), QStringLiteral("BASECALCPISC"),
                             QStringLiteral("BASECALCPISNC"), QStringLiteral("BASECALCPIS"),
                             QStringLiteral("QTDBASECALCPIST"), QStringLiteral("QTDBASECALCPIS")},
        .baseWindow = QStringLiteral("frmMovQZSApurPISd"),
        .baseTitle = QStringLiteral("Detalhamento da Base de Calculo do Crédito Apurado no Período - Pis/Pasep"),
        .cstField = QStringLiteral("txtSTribPIS"),
        .cstLabelName = QStringLiteral("lblSTribPIS"),
        .cstDescriptionName = QStringLiteral("lblDescSTribPIS"),
        .cstLabel = QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP"),
        .cstHint = QStringLiteral("Informe o Código da Situação Tributária referente ao PIS/PASEP. F2- Consulta Códigos"),
        .cstBlankMessage =
            QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP inválido. Não pode estar em branco"),
        .cstMissingMessage =
            QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP não cadastrado. Verifique e corrija"),
        .cstLookupTitle = QStringLiteral("Selecione um Código da Situação Tributária referente ao PIS"),
        .cstLookupSql = QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTPIS ORDER BY Codigo"),
        .baseValueFields = {QStringLiteral("txtBCPISTotal"), QStringLiteral("txtBCPISCum"),
                            QStringLiteral("txtBCPISNCum"), QStringLiteral("txtBCPIS"),
                            QStringLiteral("txtBCPISQtdTotal"), QStringLiteral("txtBCPISQtd")},
        .baseValueLabels = {QStringLiteral("Total Base de Calc. PIS"), QStringLiteral("Parc. Base de Calc. PIS (Cum.)"),
                            QStringLiteral("Parc. Base de Calc. PIS (não Cum.)"),
                            QStringLiteral("Base de Calculo do PIS"), QStringLiteral("Qtd. Total - Base de Calc. PIS"),
                            QStringLiteral("Qtd. - Base de Calc. PIS")},
        .baseIncludeHint = QStringLiteral(
            "Incluir um novo Detalhamento da Base de Calculo do Crédito Apurado no Período - Pis/Pasep no cadastro"),
        .baseDeleteHint = QStringLiteral(
            "Excluir Detalhamento da Base de Calculo do Crédito Apurado no Período - Pis/Pasep no cadastro"),
        .baseChangeHint =
            QStringLiteral("Alterar detalhamento da Base de Calculo do Crédito Apurado no Período - Pis/Pasep"),
        .adjustmentWindow = QStringLiteral("frmMovQZSApurPISAju"),
        .adjustmentTitle = QStringLiteral("Ajustes do Crédito de Pis/Pasep Apurado"),
        .adjustmentIncludeHint =
            QStringLiteral("Incluir um novo ajuste do Crédito Apurado no Período - Pis/Pasep no cadastro"),
        .adjustmentDeleteHint = QStringLiteral("Excluir ajuste do Crédito Apurado no Período - Pis/Pasep no cadastro"),
        .adjustmentChangeHint = QStringLiteral("Alterar ajuste do Crédito Apurado no Período - Pis/Pasep"),
        .sumCheck = &DivergeTotaisApuracaoPis,
    };
    // Each call returns this same object, so callers should hold it by reference. Some names occur
    // twice with different roles: BASECALCPIS is the credit's base in QZSRegAPIS and also entry 3
    // of the detail columns in QZSRegAPISd, and QTDBASECALCPIS is likewise the credit's quantity
    // and entry 5. Renaming a column in one table must therefore change only the member that
    // belongs to that table. QTDALIQPIS, despite its prefix, is the rate per unit and not a
    // quantity; swapping it with the quantity column would still give valid SQL but store each
    // value in the other's place.
    return t;
}

// Fills the same members as pis(), so the shared code finds a Cofins value wherever it would find
// a PIS one. With this object baseRows() selects D.STCOF and S.DESCRICAO AS DESCSTCOF from
// QZSRegACOFd joined to QZSRFSTCofins. The situation table is named twice, in cstTable for the
// joins and inside cstLookupSql for the lookup list, so the two must change together. The lookup
// returns the code first and the description under the name Nome. The six entries of each
// baseValue list keep the order used in pis(), since baseRows() reads them by position from 0 to
// 5.
const CreditTax& CreditTax::cofins() {
    static const CreditTax t{
        .window = QStringLiteral("frmMovQZSApurCOF"),
        .title = QStringLiteral("Crédito de Cofins relativo ao período"),
        .menu = QStringLiteral("mnuMovQZSApurCOF"),
        .table = QStringLiteral("QZSRegACOF"),
        .baseTable = QStringLiteral("QZSRegACOFd"),
        .adjustmentTable = QStringLiteral("QZSRegACOFa"),
        .rateColumn = QStringLiteral("ALIQCOF"),
        .baseColumn = QStringLiteral("BASECALCCOF"),
        .unitRateColumn = QStringLiteral("QTDALIQCOF"),
        .quantityColumn = QStringLiteral("QTDBASECALCCOF"),
        .rateField = QStringLiteral("txtPercCOF"),
        .baseField = QStringLiteral("txtBCCOF"),
        .unitRateField = QStringLiteral("txtPercCOFQtd"),
        .quantityField = QStringLiteral("txtBCCOFQtd"),
        .baseLabel = QStringLiteral("Base de Calculo da Cofins"),
        .quantityLabel = QStringLiteral("Qtd. - Base de Calc. Cofins"),
        .unitRateLabel = QStringLiteral("Aliq. da Cofins (R$)"),
        .rateHint = QStringLiteral("Informe a aliquota da Cofins."),
        .baseHint = QStringLiteral("Informe o valor da Base de Calculo para a Cofins."),
        .quantityHint = QStringLiteral("Informe a quantidade – Base de cálculo da Cofins, caso tenha optado por apurar "
                                       "com base na quantidade de produto vendida."),
        .unitRateHint = QStringLiteral("Informe o valor da alíquota da Cofins expressa em reais, para apuração sobre a "
                                       "base de cálculo expressa em quantidade."),
        .baseGridCaption = QStringLiteral("Detalhamento da Base de Calculo do Crédito Apurado no Período - Cofins"),
        .adjustmentGridCaption = QStringLiteral("Ajustes do Crédito de Cofins Apurado"),
        .dateHint = QStringLiteral("Informe a data de referência do crédito da COFINS."),
        .blankDateMessage = QStringLiteral("Informe a data de referência do crédito Cofins."),
        .includeHint = QStringLiteral("Incluir os dados do crédito Cofins no cadastro"),
        .changeHint = QStringLiteral("Alterar os dados do crédito Cofins"),
        .deleteHint = QStringLiteral("Excluir os dados do crédito Cofins no cadastro"),
        .cstColumn = QStringLiteral("STCOF"),
        .cstTable = QStringLiteral("QZSRFSTCofins"),
        .cstAlias = QStringLiteral("DESCSTCOF"),
        .cstHeading = QStringLiteral("Sit. Trib. Cofins"),
        .baseValueColumns = {QStringLiteral("BASECALCCOFT"), QStringLiteral("BASECALCCOFC"),
                             QStringLiteral("BASECALCCOFNC"), QStringLiteral("BASECALCCOF"),
                             QStringLiteral("QTDBASECALCCOFT"), QStringLiteral("QTDBASECALCCOF")},
        .baseWindow = QStringLiteral("frmMovQZSApurCOFd"),
        .baseTitle = QStringLiteral("Detalhamento da Base de Calculo do Crédito Apurado no Período - Cofins"),
        .cstField = QStringLiteral("txtSTribCOF"),
        .cstLabelName = QStringLiteral("lblSTribCOF"),
        .cstDescriptionName = QStringLiteral("lblDescSTribCOF"),
        .cstLabel = QStringLiteral("Código da Situação Tributária referente a Cofins"),
        .cstHint = QStringLiteral("Informe o Código da Situação Tributária referente a Cofins. F2- Consulta Códigos"),
        .cstBlankMessage =
            QStringLiteral("Código da Situação Tributária referente a Cofins inválido. Não pode estar em branco"),
        .cstMissingMessage =
            QStringLiteral("Código da Situação Tributária referente a Cofins não cadastrado. Verifique e corrija"),
        .cstLookupTitle = QStringLiteral("Selecione um Código da Situação Tributária referente a Cofins"),
        .cstLookupSql = QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTCofins ORDER BY Codigo"),
        .baseValueFields = {QStringLiteral("txtBCCOFTotal"), QStringLiteral("txtBCCOFCum"),
                            QStringLiteral("txtBCCOFNCum"), QStringLiteral("txtBCCOF"),
                            QStringLiteral("txtBCCOFQtdTotal"), QStringLiteral("txtBCCOFQtd")},
        .baseValueLabels = {QStringLiteral("Total Base de Calc. Cofins"),
                            QStringLiteral("Parc. Base de Calc. Cofins (Cum.)"),
                            QStringLiteral("Parc. Base de Calc. Cofins (não Cum.)"),
                            QStringLiteral("Base de Calculo da Cofins"),
                            QStringLiteral("Qtd. Total - Base de Calc. Cofins"),
                            QStringLiteral("Qtd. - Base de Calc. Cofins")},
        .baseIncludeHint = QStringLiteral(
            "Incluir um novo Detalhamento da Base de Calculo do Crédito Apurado no Período - Cofins no cadastro"),
        .baseDeleteHint =
            QStringLiteral("Excluir Detalhamento da Base de Calculo do Crédito Apurado no Período - Cofins no cadastro"),
        .baseChangeHint =
            QStringLiteral("Alterar detalhamento da Base de Calculo do Crédito Apurado no Período - Cofins"),
        .adjustmentWindow = QStringLiteral("frmMovQZSApurCOFAju"),
        .adjustmentTitle = QStringLiteral("Ajustes do Crédito de Cofins Apurado"),
        .adjustmentIncludeHint =
            QStringLiteral("Incluir um novo ajuste do Crédito Apurado no Período - Cofins no cadastro"),
        .adjustmentDeleteHint = QStringLiteral("Excluir ajuste do Crédito Apurado no Período - Cofins no cadastro"),
        .adjustmentChangeHint = QStringLiteral("Alterar ajuste do Crédito Apurado no Período - Cofins"),
        .sumCheck = &DivergeTotaisApuracaoCofins,
    };
    // The compiler does not ask for a member that an initialiser list leaves out; a text would
    // simply start empty, and an empty table or column name would break the SQL built from it. A
    // member added to CreditTax therefore needs a value in both functions. The sumCheck address
    // must stay paired with its own contribution: DivergeTotaisApuracaoCofins here and
    // DivergeTotaisApuracaoPis in pis(). Both have to fit the one member type, so a change to the
    // signature of either function affects the two together.
    return t;
}

}  // namespace vexqz
