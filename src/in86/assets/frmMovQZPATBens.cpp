/*
 * Describes the asset register to the generic register window and adds the checks that depend on
 * several fields. The constructor fills a Config with the key, the fields and their validators,
 * calls build to create the controls, and then adds what needs those controls: tab order, the item
 * description and two buttons. Validators run later, reading the year and the acquisition date
 * from the window at that moment, and they refresh the description labels as a side effect.
 * Loading a row reuses those validators to fill the labels, so a change to one affects display as
 * well as typing.
 */
#include "in86/assets/frmMovQZPATBens.h"

#include <QComboBox>
#include <QLabel>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Valor.h"
#include "in86/assets/ArquivosBens.h"
#include "in86/assets/RegrasBens.h"
#include "in86/auxiliary/RegistroAuxiliar.h"
#include "platform/Database.h"
#include "sped/registers/assets/AssetGateway.h"
#include "in86/frame/UnitRegisterWindow.h"
#include "platform/Keys.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::adicionaImportacaoGeracao, in86::calendarDate, in86::campoTexto, in86::ConfigBens,
    in86::DescricaoNaturezaBem, in86::JanelaGeradorIN86, in86::kMsgInformeAno,
    in86::RegraDataAquisicao, in86::RegraDataBaixa, in86::RegraDataDepreciacao, in86::RegraTaxa,
    in86::RegraValorNaoNegativo, in86::RegraValorPositivo, in86::storedNumber,
    in86::ValidaAnoCalendario;

namespace {

const QString kSqlItem = u"SELECT DESCRICAO FROM QZCadastroItem WHERE CODIGOEMP = ? AND CODIGOITEM = ?"_s;
// The type condition matches the one in the account look-up, so an account of another type gets no
// description here and is not offered there.
const QString kSqlConta = u"SELECT DESCRICAO FROM QZPlanoContas WHERE CODIGOEMP = ? AND CODIGOCONTA = ? AND TIPOCONTA = 'A'"_s;

// Base for the text fields: free text, padded with blanks. Validators that query by code or need a
// fixed width pad the value themselves as well.
RegisterWindow::Field textoLivre(const QString& nome, const QString& rotulo, const QString& coluna, int largura,
                            const QString& dica) {
    RegisterWindow::Field f = campoTexto(nome, rotulo, largura, dica);
    f.column = coluna;
    f.freeText = true;
    f.pad = Pad::Blank;
    return f;
}

// Base for the amounts and the rate, 23 characters wide unless the caller changes it. The
// validator is set before storedNumber receives the field, so the field it returns is the complete
// one.
RegisterWindow::Field campoValor(const QString& nome, const QString& rotulo, const QString& coluna, const QString& dica,
                            Validator regra) {
    RegisterWindow::Field f = campoTexto(nome, rotulo, 23, dica);
    f.validator = std::move(regra);
    return storedNumber(f, coluna, FieldKind::Amount);
}

}  // namespace

// Read from the window at each call, so the date rules follow the year as it stands when they run.
QString frmMovQZPATBens::ano() const { return valor(u"txtAno"_s).trimmed(); }

// Fills a description label from a code and answers a warning or an empty string. The label is
// cleared first, so a blank or unknown code does not keep the old text. A missing label counts as
// accepted, since the label is found by name when the check runs.
QString frmMovQZPATBens::descricao(const QString& label, const QString& sql, const QString& codigo) {
    auto* destino = findChild<QLabel*>(label);
    if (!destino) return {};
    destino->clear();
    if (codigo.trimmed().isEmpty()) return {};
    // Not finding the code is no refusal: the description stays empty.
    const QString msg = validaComDescricao(destino, sql, {gSessao().gCodigoEmp, codigo}, QString());
    // A message made of blanks alone counts as no refusal.
    return msg.trimmed().isEmpty() ? QString() : msg;
}

// Order matters here: the fields are local objects copied into c.fields, so rows, widths and next
// links must be set before that copy, and controls can be reached only after build. The lambdas
// keep this and copies of the strings they need, because they outlive the constructor.
frmMovQZPATBens::frmMovQZPATBens(QWidget* parent) : RegisterWindow(parent) {
    const QString empresa = gSessao().gCodigoEmp;
    Config c;
    c.windowName = u"frmMovQZPATBens"_s;
    c.title = u"Cadastro de Bens"_s;
    // The table name is taken from the gateway's configuration, so both work on the same table.
    c.table = AssetGateway::assets().config().table;
    c.scopeColumns = {u"CODIGOEMP"_s};
    c.scopeValues = {empresa};
    c.keyChain = {{.name = u"txtAno"_s, .label = u"Ano Calendário"_s, .column = u"ANOCALENDARIO"_s, .width = 4,
                   .pad = Pad::None, .hint = u"Informe o Ano."_s, .blankMessage = u"Ano inválido, formato incorreto."_s,
                   .validator = [](QString& v) { return ValidaAnoCalendario(v, DataServidor().date().year()); },
                   .wrapLow = u"0000"_s, .wrapHigh = u"9999"_s, .mask = u"####"_s}};
    c.keyColumn = u"NUMEROBEM"_s;
    c.keyWidth = 20;
    c.keyLabel = u"Número de Cadastro do Bem"_s;
    c.keyControlName = u"txtNumeroBem"_s;
    c.keyLabelName = u"lblNumeroBem"_s;
    c.keyHint = u"Informe o Número do Bem."_s;
    c.blankKeyMessage = u"Código inválido, não pode ser brancos"_s;
    c.keyLookupTitle = u"Selecione um Código de Item"_s;
    c.keyLookupSql = u"SELECT CodigoItem as Codigo, Descricao AS Nome FROM QZCadastroItem WHERE CODIGOEMP = ? ORDER BY CodigoItem"_s;
    c.keyLookupParams = {empresa};
    // An asset number missing from the item table is still accepted, with an empty description.
    // The label it fills is created further down, after build; the search by name happens when the
    // key is checked.
    c.keyValidator = [this](QString& k) { return descricao(u"lblDescriçãoBem"_s, kSqlItem, k); };

    Field bemP = textoLivre(u"txtNúmeroBemP"_s, u"Número de Cadastro do Bem Principal"_s, u"NUMEROBEMP"_s, 20,
                       u"Informe o Número do Bem principal apenas quando o bem for agregado a outro. F2 - Consulta Bens"_s);
    bemP.descriptionLabel = u"lblDescriçãoBemP"_s;
    bemP.lookupTitle = c.keyLookupTitle;
    bemP.lookupSql = c.keyLookupSql;
    bemP.lookupParams = {empresa};
    bemP.validator = [this](QString& v) {
        // Padded or cut to 20 characters, the width of the asset key, before the query. A blank
        // value becomes 20 blanks and is accepted, since the main asset is optional.
        v = v.leftJustified(20, u' ', true);
        return descricao(u"lblDescriçãoBemP"_s, kSqlItem, v);
    };
    Field ident = textoLivre(u"txtIdentBem"_s, u"Identificação do Bem (Marca, modelo e outras características)"_s,
                        u"IDENTIFICABEM"_s, 45, u"Informe a Identificação do Bem (Marca, modelo e outras características)."_s);
    ident.blankMessage = u"Informação inválida, não pode ser brancos"_s;
    // Brings the text to exactly 45 characters; the refusal of a blank one is left to
    // blankMessage.
    ident.validator = [](QString& v) {
        v = v.leftJustified(45, u' ', true);
        return QString();
    };
    ident.span = 3;
    Field natureza;
    natureza.name = u"txtNaturezaBem"_s;
    natureza.label = u"Natureza do Bem"_s;
    natureza.column = u"NATUREZABEM"_s;
    natureza.kind = FieldKind::Combo;
    natureza.items = {u"1"_s, u"2"_s, u"3"_s};
    natureza.width = 1;
    natureza.validateOnClick = true;
    natureza.hint = u"Informe a Natureza do Bem conforme opções."_s;
    natureza.descriptionLabel = u"lblDescNatOper"_s;
    // Keeps the first character and sets the label before judging it, so a bad code also empties
    // the description. "2" shows "Reserva de reavaliação"; "7" clears the label and is refused.
    natureza.validator = [this](QString& v) {
        auto* d = findChild<QLabel*>(u"lblDescNatOper"_s);
        v = v.trimmed().left(1);
        const QString texto = DescricaoNaturezaBem(v);
        if (d) d->setText(texto);
        if (texto.isEmpty()) {
            iconeFalha(MsgIcon::None);
            return u"Natureza do Bem inválida, deverá ser uma das opções oferecidas."_s;
        }
        return QString();
    };
    // Makes the two account fields, which differ in names, column and hint but share the look-up
    // and check. The label name is captured by value, so each field updates its own description.
    auto conta = [this, empresa](const QString& nome, const QString& rotulo, const QString& coluna, const QString& label,
                                 const QString& dica) {
        Field f = textoLivre(nome, rotulo, coluna, 28, dica);
        f.descriptionLabel = label;
        f.lookupTitle = u"Selecione uma Conta Contábil"_s;
        f.lookupSql = u"SELECT CodigoConta as Codigo, Descricao AS Nome FROM QZPlanoContas WHERE CODIGOEMP = ? AND "
                      "TIPOCONTA = 'A' ORDER BY CodigoConta"_s;
        f.lookupParams = {empresa};
        f.validator = [this, label](QString& v) {
            // The account is padded to 28 before the query, so "101" is looked up with 25 trailing
            // blanks.
            v = v.leftJustified(28, u' ', true);
            const QString m = descricao(label, kSqlConta, v);
            // Enter takes a blank account; the check before a write refuses it, ahead of the dates.
            if (m.isEmpty() && modoValidacao() && v.trimmed().isEmpty())
                return u"Conta Contábil inválida, não pode estar em branco"_s;
            return m;
        };
        return f;
    };
    // The description control has a txt name, but descricao searches for it as a QLabel.
    Field contaA = conta(u"txtCódigoConta"_s, u"Código da Conta Contábil do Bem"_s, u"CODIGOCONTAA"_s,
                         u"txtDescriçãoConta"_s, u"Informe o Código da Conta Contábil do Bem. F2- Consulta Conta Contábil"_s);
    Field contaD = conta(u"txtCódigoContaC"_s, u"Código da Conta Contábil de Depreciação Acumulada do Bem"_s,
                         u"CODIGOCONTAD"_s, u"txtDescriçãoContaC"_s,
                         u"Informe o Código da Conta Contábil de Depreciação Acumulada do Bem. F2- Consulta Conta Contábil"_s);
    Field aquisicao = calendarDate(u"txtDataAquisicao"_s, u"Data de Aquisição"_s, u"DATAAQUISICAO"_s,
                           u"Informe a data de aquisição do Bem. F2 - Consulta o Calendário."_s);
    // The shared message tells a year problem from a date problem: only the first sends the user
    // back to the year, while a bad date keeps the focus where it is.
    aquisicao.validator = [this](QString& v) {
        const QString m = RegraDataAquisicao(v, ano());
        if (m == kMsgInformeAno) redirecionaFoco(u"txtAno"_s);
        return m;
    };
    Field doc = textoLivre(u"txtDocumentoAquisicao"_s, u"Documento de Aquisição (Doc/Série/Número)"_s, u"DOCAQUISICAO"_s, 3,
                      u"Informe o Código do Documento de Aquisição abreviado."_s);
    Field serie = textoLivre(u"txtSerieAquisicao"_s, {}, u"SERIEAQUISICAO"_s, 5,
                        u"Informe a Série/Subsérie do Documento de Aquisição."_s);
    Field numero = textoLivre(u"txtNumeroAquisicao"_s, {}, u"NUMEROAQUISICAO"_s, 12, u"Informe o Número do Documento de Aquisição."_s);
    // Document, series and number stand side by side on row 8, which the row numbering below
    // leaves free. Series and number carry no label of their own.
    doc.row = serie.row = numero.row = 8;
    doc.col = 0;
    serie.col = 1;
    numero.col = 2;
    // Used by both acquisition values. Zero is refused, which makes the zero offered by
    // limpaCampos a value to be replaced.
    auto positivo = [this](QString& v) {
        iconeFalha(MsgIcon::None);
        return RegraValorPositivo(v);
    };
    // Used by the accumulated and period depreciation, where the zero offered by limpaCampos is
    // accepted.
    auto naoNegativo = [this](QString& v) {
        iconeFalha(MsgIcon::None);
        return RegraValorNaoNegativo(v);
    };
    Field valorOri = campoValor(u"txtValorAquisicao"_s, u"Valor Aquis. em Moeda Original"_s, u"VALORAQUISORI"_s,
                           u"Informe o valor original de Aquisição em moeda da epoca."_s, positivo);
    Field valorReal = campoValor(u"txtValorAquisicaoR"_s, u"Valor Aquisição em R$"_s, u"VALORAQUISREAL"_s,
                            u"Informe o valor de Aquisição em Real."_s, positivo);
    Field arquivo = textoLivre(u"txtNúmeroArq"_s, u"Número de Arquivamento"_s, u"NUMEROARQUIVO"_s, 12,
                          u"Informe o Número de Arquivamento, para identificação do documento lastredor da operação."_s);
    // Enter refuses a blank number in the words of a code; the check before a write asks for
    // it after the dates, in its own words.
    arquivo.validator = [this](QString& v) {
        // Padded before the blank test, so a refused blank number is also left as 12 blanks.
        v = v.leftJustified(12, u' ', true);
        if (!v.trimmed().isEmpty()) return QString();
        return modoValidacao() ? u"Informe o número de arquivamento."_s : u"Código inválido, não pode ser brancos"_s;
    };
    // Enter goes from the filing number to the start of depreciation, as from the write-off date.
    valorReal.next = arquivo.name;
    arquivo.next = u"txtDataDepre"_s;
    Field baixa = calendarDate(u"txtDataBaixa"_s, u"Data da Baixa"_s, u"DATABAIXA"_s,
                       u"Informe a data de Baixa do Bem. F2 - Consulta o Calendário."_s);
    // Depends on two other fields as shown now. A bad year is answered before foco is set, so the
    // focus goes to the year; a missing or invalid acquisition date sets foco and takes the focus
    // there. A faulty write-off date moves nothing.
    baixa.validator = [this](QString& v) {
        QString foco;
        const QString m = RegraDataBaixa(v, valor(u"txtDataAquisicao"_s), ano(), &foco);
        if (m == kMsgInformeAno) redirecionaFoco(u"txtAno"_s);
        else if (!foco.isEmpty()) redirecionaFoco(foco);
        return m;
    };
    Field depre = calendarDate(u"txtDataDepre"_s, u"Início da Depreciação"_s, u"DATADEPRECIA"_s,
                       u"Informe a data de início de depreciação do Bem. F2 - Consulta o Calendário."_s);
    depre.validator = [this](QString& v) {
        const QString m = RegraDataDepreciacao(v, ano());
        if (m == kMsgInformeAno) redirecionaFoco(u"txtAno"_s);
        return m;
    };
    Field taxa = campoValor(u"txtPercentualDeprecia"_s, u"Taxa Depreciação/Amortização/Exaustão (%)"_s, u"TAXADEPRECIA"_s,
                       u"Informe o percentual de Taxa de Depreciação/Amortização/Exaustão."_s, [this](QString& v) {
                           iconeFalha(MsgIcon::None);
                           return RegraTaxa(v);
                       });
    // Narrower than the 23 that campoValor gives, as a rate goes no higher than 100.
    taxa.width = 6;
    Field acumulada = campoValor(u"txtValorDepreAcumulada"_s, u"Depreciação Acumulada"_s, u"VALORDEPRACUM"_s,
                            u"Informe a soma dos encargos de depreciação lançados antes do início do período."_s, naoNegativo);
    Field periodo = campoValor(u"txtValorDeprePeriodo"_s, u"Depreciação no Período"_s, u"VALORDEPRPER"_s,
                          u"Informe  a soma dos encargos de depreciação lançados no período."_s, naoNegativo);
    // In c.fields the filing number comes after this date, so the next field is named to pass over
    // it.
    depre.next = taxa.name;
    periodo.next = u"@botao"_s;
    int linha = 2;
    // Gives rows 2 to 7, from the main asset to the acquisition date. The pointers change the
    // local fields, which is why this comes before they are copied into the configuration.
    for (Field* f : {&bemP, &ident, &natureza, &contaA, &contaD, &aquisicao}) f->row = linha++;
    linha = 9;
    // Gives rows 9 to 16. The filing number takes row 11, above the write-off date, although it is
    // checked after both dates.
    for (Field* f : {&valorOri, &valorReal, &arquivo, &baixa, &depre, &taxa, &acumulada, &periodo}) f->row = linha++;
    // Checked before a write in this order: the filing number after the dates.
    c.fields = {bemP,  ident,     natureza, contaA, contaD, aquisicao, doc,  serie,     numero,
                valorOri, valorReal, baixa, depre, arquivo, taxa, acumulada, periodo};
    c.hintIncluir = u"Incluir um novo Bem no cadastro"_s;
    c.hintAlterar = u"Alterar os dados de um Bem no cadastro"_s;
    c.hintExcluir = u"Excluir um Bem no cadastro"_s;
    c.previousCaption = u"&Anterior"_s;
    // As wide as the asset key: 20 blanks sort before, and 20 letters Z after, ordinary codes.
    c.wrapLow = QString(20, u' ');
    c.wrapHigh = QString(20, u'Z');
    in86RegisterDefaults(c);
    build(c);
    // Tab follows the rows as they stand on the window.
    for (const auto& [de, para] : {std::pair{"txtValorAquisicaoR", "txtNúmeroArq"}, std::pair{"txtNúmeroArq", "txtDataBaixa"},
                                   std::pair{"txtDataBaixa", "txtDataDepre"}, std::pair{"txtDataDepre", "txtPercentualDeprecia"}})
        setTabOrder(controle(QString::fromUtf8(de)), controle(QString::fromUtf8(para)));
    auto* descBem = new QLabel(this);
    descBem->setObjectName(u"lblDescriçãoBem"_s);
    // Row 1 lies just above the first field row, and the column span of -1 stretches the label to
    // the right edge of the grid.
    layoutCampos()->addWidget(descBem, 1, 2, 1, -1);
    QPushButton* ger = novoBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s);
    QPushButton* imp = novoBotao(u"cmdImportar"_s, u"I&mportação"_s);
    // The generator window is given as a function that creates it, so building this register does
    // not create it.
    adicionaImportacaoGeracao(this, imp, ger, [] { return new JanelaGeradorIN86(ConfigBens()); });
    // Last, because it writes to the amount fields and to the item label, which must exist by now.
    limpaCampos();
}

// The fields are the frame's; the descriptions beside the codes are not columns of the row.
void frmMovQZPATBens::carregaRegistro(const QSqlRecord& r) {
    // The fields must hold the stored values first, since the checks below read them to find the
    // descriptions.
    RegisterWindow::carregaRegistro(r);
    // Showing a row fills the descriptions without the checks of a write (a blank account shown
    // is no refusal), and moves no focus.
    comModo(u"M"_s, [this] {
        // The fields whose validators fill a label. The names have accents, hence the conversion
        // from UTF-8.
        for (const char* c : {"txtNúmeroBemP", "txtNaturezaBem", "txtCódigoConta", "txtCódigoContaC"}) {
            const QString nome = QString::fromUtf8(c);
            // A nature no item carries shows as stored, undescribed and without a word: the write
            // tells it.
            if (const auto* lista = qobject_cast<QComboBox*>(controle(nome));
                lista && listItem(lista) < 0 && !listText(lista).trimmed().isEmpty()) {
                if (auto* d = findChild<QLabel*>(u"lblDescNatOper"_s)) d->clear();
                continue;
            }
            // The answer is not used, so a refusal of one field does not stop the next from being
            // described.
            validaCampo(nome);
        }
    });
}

// A cleared register offers zero for the four amounts, the register's rule for a new asset:
// the depreciation may stay zero, the acquisition values must be typed (zero is refused).
// The rate box is emptied like the other fields.
void frmMovQZPATBens::limpaCampos() {
    // The base clearing runs first; done afterwards it would wipe the zeros set below.
    RegisterWindow::limpaCampos();
    for (const char* c : {"txtValorAquisicao", "txtValorAquisicaoR", "txtValorDepreAcumulada", "txtValorDeprePeriodo"})
        setValor(QString::fromUtf8(c), u"0"_s);
    // This label was added outside the configuration, so it is cleared by hand, or the previous
    // asset's description would stay.
    if (auto* d = findChild<QLabel*>(u"lblDescriçãoBem"_s)) d->clear();
}

// Maintenance is switched off before the focus moves, so the user arrives at the year with the
// register back in its key stage.
void frmMovQZPATBens::vaiParaChave() {
    // The key starts at its first link.
    desabilitaManutencao();
    controle(u"txtAno"_s)->setFocus();
}

}  // namespace vexqz
