/*
 * Builds two register windows for the headers of goods notes, one for notes the company issues
 * itself and one for notes issued by third parties, on a shared base class. Each constructor fills
 * a Config with key links and fields from the base's builders and hands it to montaNota, which
 * creates the controls. Validators then check and complete what is typed, and carregaRegistro
 * fills in the names that belong to the codes of a loaded note. After an alteration, header
 * columns are passed on to the note's family, and a deletion runs on that same family through
 * chaveFamilia. The base also supplies builders for windows that edit the lines of a note.
 */
#include "in86/goods_notes/JanelasNotas.h"

#include <QCheckBox>
#include <QKeyEvent>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "tools/Consulta.h"
#include "common/Regras.h"
#include "in86/auxiliary/RegistroAuxiliar.h"
#include "in86/frame/FamiliaNotas.h"
#include "in86/frame/NoteFields.h"
#include "in86/goods_notes/ArquivosNotas.h"
#include "in86/goods_notes/GoodsNoteGateway.h"
#include "in86/assets/RegrasBens.h"
#include "in86/goods_notes/RegrasNotas.h"
#include "in86/stock/RegrasEstoque.h"
#include "tools/frmBuscaItemIn.h"
#include "in86/frame/FieldRules.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::ConfigNotasProprias, in86::ConfigNotasTerceiros, in86::DescricaoTipoFatura,
    in86::FamiliaNotas, in86::FamiliaNotasProprias, in86::FamiliaNotasTerceiros,
    in86::GoodsNoteGateway, in86::JanelaGeradorIN86, in86::kCodigoBranco, in86::noteAmount,
    in86::NumeroNotaDigitado, in86::ofereceOpcoes, in86::RegraDataNota, in86::RegraDataSaidaEntrada,
    in86::RegraModalidadeFrete, in86::RegraPeso, in86::RegraQuantidadeVolumes,
    in86::RegraTipoFatura, in86::RegraTipoNota, in86::RegraValorNota, in86::ResultadoExclusao,
    in86::storedDate, in86::utf8;

namespace {

// An insert whose key another station stored meanwhile.
const QString kMsgNotaJaCadastrada = u"Nota Fiscal já cadastrada por outro usuário. Verifique e corrija."_s;
// Used for a blank number, and also by chaveLinha as the answer to a line number that is not
// numeric.
const QString kNumeroBranco = u"Número inválido, não pode ser brancos"_s;

// Gives NumeroNotaDigitado the shape of a key validator: the number is rewritten in place and the
// empty result means it is accepted, so this step refuses nothing by itself.
QString numeroDigitado(QString& v) {
    v = NumeroNotaDigitado(v);
    return QString();
}

// One header amount: control name, label, column and hint. The texts are plain char literals with
// accents in them, so they pass through utf8 before reaching a control.
struct ValorCabecalho {
    const char* nome;
    const char* rotulo;
    const char* coluna;
    const char* dica;
};

// The eight amounts of a header, in the order Enter visits them.
const ValorCabecalho kValores[] = {
    {"txtValorTMercadoria", "Valor Total das Mercadorias", "VALORTOTALMERC", "Informe o valor total da mercadoria."},
    {"txtValorTDesconto", "Valor Total do Desconto", "VALORTOTALDESC", "Informe o valor total em descontos."},
    {"txtValorFrete", "Valor do Frete", "VALORFRETE", "Informe o valor do frete."},
    {"txtValorSeguro", "Valor do Seguro", "VALORSEGURO", "Informe o valor do seguro."},
    {"txtValorOutDesp", "Valor de Outras Despesas", "VALOROUTDESP", "Informe o valor de outras despesas."},
    {"txtValorTIPI", "Valor Total do IPI", "VALORTOTALIPI", "Informe o valor total de IPI."},
    {"txtValorTICMS", "Valor Total do ICMS por ST", "VALORTOTICMSST",
     "Informe o valor total de ICMS por Substituição Tributária."},
    {"txtValorTNF", "Valor Total da NF", "VALORTOTALNF", "Informe o valor total da Nota Fiscal."},
};

}  // namespace

// ================================================================ shared

JanelaNotaIN86::JanelaNotaIN86(const FamiliaNotas& familia, QWidget* parent)
    : UnitRegisterWindow(parent), m_familia(familia) {}

// The order of the list is the contract: company, unit at 8, a single letter of note type, number.
// It must hold the same values the header was stored with, hence the padding and the
// NumeroNotaDigitado step, because deletion and the update of copies both find the note by it.
QVariantList JanelaNotaIN86::chaveNotaPropria(const QString& numero) const {
    return {gSessao().gCodigoEmp, brancos(tiraApostrofo(valor(u"txtUnidade"_s)), 8),
            valor(u"txtTipoNota"_s).trimmed().left(1), NumeroNotaDigitado(numero)};
}

// Third-party notes are told apart by issuer too, so the key has six parts. The number must stay
// last: the lookup of numbers takes the first five values as its filter and drops the sixth.
QVariantList JanelaNotaIN86::chaveNotaTerceiros(const QString& numero) const {
    return {gSessao().gCodigoEmp,
            brancos(tiraApostrofo(valor(u"txtUnidade"_s)), 8),
            brancos(tiraApostrofo(valor(u"txtCodParticipante"_s)), 14),
            brancos(tiraApostrofo(valor(u"txtTipoDocumento"_s)), 2),
            brancos(tiraApostrofo(valor(u"txtSerie"_s)), 5),
            NumeroNotaDigitado(numero)};
}

// Shared setup for a key that is a zero-filled number, used for the note number and for the line
// number. The validator is moved into the Config, so the caller's function is handed over.
void JanelaNotaIN86::chaveNumerada(Config& c, const QString& coluna, int largura, const QString& rotulo,
                                   const QString& controle, const QString& rotuloControle, const QString& dica,
                                   Validator normaliza) {
    c.keyColumn = coluna;
    c.keyWidth = largura;
    c.keyPad = Pad::Zero;
    c.keyLabel = rotulo;
    c.keyControlName = controle;
    c.keyLabelName = rotuloControle;
    c.keyHint = dica;
    c.blankKeyMessage = kNumeroBranco;
    c.keyValidator = std::move(normaliza);
    // The two ends follow the width: a width of 6 gives 000000 and 999999, a width of 3 gives 000
    // and 999. As text of full width they compare in the same order as the numbers.
    c.wrapLow = QString(largura, u'0');
    c.wrapHigh = QString(largura, u'9');
}

// The name of the note is set after "da" or "nova" in these hints, so callers should pass a
// feminine noun such as "Nota Fiscal".
void JanelaNotaIN86::textosCabecalho(Config& c, const QString& nota) {
    c.hintIncluir = u"Incluir um nova %1 no cadastro"_s.arg(nota);
    c.hintAlterar = u"Alterar os dados da "_s + nota;
    c.hintExcluir = u"Excluir os dados da %1 no cadastro"_s.arg(nota);
    c.duplicateMessage = kMsgNotaJaCadastrada;
}

// Unlike the header texts, the duplicate message comes from the caller, since here the clash is on
// a line and not on the note.
void JanelaNotaIN86::textosLinha(Config& c, const QString& nota, const QString& duplicada) {
    c.hintIncluir = u"Incluir um novo item da %1 no cadastro"_s.arg(nota);
    c.hintAlterar = u"Alterar os dados do item da "_s + nota;
    c.hintExcluir = u"Excluir Item da %1 no cadastro"_s.arg(nota);
    c.duplicateMessage = duplicada;
}

// Opens the item search for the goods control and answers true; for another name it answers false,
// so the caller can go on with its own handling. The name must arrive in capitals, as the
// comparison is exact. The window must have txtMercadoria as a line edit, because the search works
// on that control and the focus returns to it.
bool JanelaNotaIN86::consultaItem(const QString& upperName, const QString& caixa) {
    if (upperName != u"TXTMERCADORIA"_s) return false;
    auto* e = qobject_cast<QLineEdit*>(controle(u"txtMercadoria"_s));
    frmBuscaItemIn busca(this, e);
    busca.xModulo()->setText(u"QZCadastroItem"_s);
    // caixa names the check box to tick before the dialog opens. If the dialog has none by that
    // name, the search opens with its own defaults.
    if (QCheckBox* c = busca.caixa(caixa, 0)) c->setChecked(true);
    busca.exec();
    e->setFocus();
    return true;
}

// Fixes column, label and control names for a note number, leaving width, hint and normalisation
// to the window. Both header windows use width 6 with numeroDigitado.
void JanelaNotaIN86::chaveNumeroNota(Config& c, int largura, const QString& dica, Validator normaliza) {
    chaveNumerada(c, u"NUMERO"_s, largura, u"Número da Nota Fiscal"_s, u"txtNumeroNota"_s, u"lblNumeroNota"_s, dica,
                  std::move(normaliza));
}

// Key link that ties a line window to an existing header. The validator normalises the number,
// reads the header through le and shows it through mostra; the number is refused when the read
// fails or finds nothing. The three functions are captured by value, so they outlive this call,
// but whatever they refer to must live as long as the window.
RegisterWindow::KeyField JanelaNotaIN86::eloNumeroDaLinha(
    int largura, const QString& dica, std::function<QString(const QString&)> normaliza,
    std::function<std::optional<QSqlRecord>(const QString&)> le, std::function<void(const QSqlRecord&)> mostra) {
    return {.name = u"txtNumeroNota"_s, .label = u"Número da Nota Fiscal"_s, .column = u"NUMERO"_s, .width = largura,
            .pad = Pad::Zero, .hint = dica, .blankMessage = kNumeroBranco,
            .validator = [this, normaliza, le, mostra](QString& v) {
                // Written back before the read, so that the header is looked up under the same
                // form of the number that stays in the key.
                v = normaliza(v);
                std::optional<QSqlRecord> r;
                try {
                    r = le(v);
                } catch (const DatabaseError& e) {
                    // A database error ends the validation here with what erroFatal returns,
                    // before mostra can put anything on show.
                    return erroFatal(e);
                }
                if (!r) return u"Nota Fiscal não cadastrada, verifique e corrija"_s;
                mostra(*r);
                // The header register corrects such a date; the line is still taken.
                QString d = valor(u"txtDataEmissão"_s);
                // This works because mostra has already run and filled the date control. The rule
                // gets a local copy, so a change it makes to the date does not reach the screen,
                // and a blank date skips the check. A failed rule gives a warning, yet the link
                // still returns the empty string that accepts the number.
                if (!d.trimmed().isEmpty()) {
                    const QString m = RegraDataNota(d, QString(), DataServidor().date());
                    if (!m.isEmpty()) DialogService::instance().message(this, m, MsgIcon::Warning);
                }
                return QString();
            },
            .wrapLow = QString(largura, u'0'), .wrapHigh = QString(largura, u'9')};
}

// Line number of three digits: typing 7 gives 007, and the ends are 000 and 999. The numeric test
// comes first, so that text such as "A1" is refused instead of being filled with zeros and used as
// a key.
void JanelaNotaIN86::chaveLinha(Config& c, const QString& dica) {
    chaveNumerada(c, u"LINHA"_s, 3, u"Linha"_s, u"txtLinha"_s, u"lblLinha"_s, dica, [](QString& v) {
        if (!numerico(v)) return kNumeroBranco;
        v = zeros(v.trimmed(), 3);
        return QString();
    });
}

// Last step of both constructors, and its order matters. build creates the controls that the
// options and labels refer to, and the first unit is set after limpaCampos because clearing the
// fields afterwards would wipe it. The window factory goes to botoesArquivo as a function, so no
// generator window is made here.
void JanelaNotaIN86::montaNota(const Config& c, const QList<QPair<QString, int>>& rotulos,
                               std::function<QWidget*()> gerador) {
    build(c);
    // The note type stands for the list "E", "S".
    for (const KeyField& k : c.keyChain)
        if (k.name == u"txtTipoNota"_s) ofereceOpcoes(controle(k.name), {u"E"_s, u"S"_s});
    // Each pair is a description label and the grid row it goes on, so the row must be that of the
    // key link the label describes.
    for (const auto& [nome, linha] : rotulos) rotulo(nome, linha);
    botoesArquivo(std::move(gerador));
    limpaCampos();
    setValor(u"txtUnidade"_s, PrimeiraUnidade());
}

// nota appears in the hint alone; the message for a missing date says "Nota Fiscal" whatever is
// passed.
RegisterWindow::Field JanelaNotaIN86::campoEmissao(const QString& nota) {
    Field f = storedDate(campoData(u"txtDataEmissão"_s, u"Data de Emissão"_s,
                                 u"Informe a data de Emissão da %1. F2 - Consulta o Calendário."_s.arg(nota)),
                       u"DATAEMISSAO"_s);
    // The server's date is asked for each time the validator runs, so a window left open past
    // midnight is checked against the new day, and a wrong clock on the station has no effect on
    // the rule.
    f.validator = [](QString& v) {
        return RegraDataNota(v, u"Informe a data de Emissão da Nota Fiscal."_s, DataServidor().date());
    };
    return f;
}

// momento is the word put into both the hint and the message for a missing date, for example
// "Entrada". It is kept apart from rotulo, which is the visible label.
RegisterWindow::Field JanelaNotaIN86::campoSaidaEntrada(const QString& nome, const QString& rotulo,
                                                        const QString& momento, const QString& coluna) {
    const QString vazia = u"Informe a data de %1 da Nota Fiscal."_s.arg(momento);
    Field f = storedDate(
        campoData(nome, rotulo, u"Informe a data de %1 da Nota Fiscal. F2 - Consulta o Calendário."_s.arg(momento)),
        coluna);
    f.validator = [this, vazia](QString& v) {
        // The rule looks at two dates at once, so it gets the issue date as a local copy. That
        // copy is put back in its control afterwards, also when the rule refuses, so that a form
        // the rule has given it is what the user sees.
        QString e = valor(u"txtDataEmissão"_s);
        const QString m = RegraDataSaidaEntrada(v, e, vazia, u"Informe a data de Emissão da Nota Fiscal."_s,
                                                DataServidor().date());
        setValor(u"txtDataEmissão"_s, e);
        return m;
    };
    return f;
}

// Builds the eight amounts in table order, which is also the order in which Enter visits them.
// Only the total of goods is created with positivo set.
QVector<RegisterWindow::Field> JanelaNotaIN86::camposValoresMercadorias(int primeiraLinha) {
    QVector<Field> valores;
    for (const ValorCabecalho& v : kValores)
        valores << noteAmount(
            campoValor(utf8(v.nome), utf8(v.rotulo), utf8(v.dica), QLatin1String(v.nome) == "txtValorTMercadoria"), utf8(v.coluna));
    // Lays the amounts out two to a row. Starting at row 8, index 5 (txtValorTIPI) lands on row 8
    // + 5 / 2 = 10, column 1. The eight take four rows, so the next free row is primeiraLinha + 4,
    // and the constructors place their later fields by that.
    for (int i = 0; i < valores.size(); ++i) valores[i].row = primeiraLinha + i / 2, valores[i].col = i % 2;
    return valores;
}

// freeText goes together with the blank padding to 14, since a state registration can hold more
// than digits.
RegisterWindow::Field JanelaNotaIN86::campoInscricaoST() {
    Field f = campo(u"txtInscEstadualST"_s, u"Insc. Estadual do ST"_s, 14,
                    u"Informe a Inscrição Estadual do Substituto Tributário na UF de destino da Mercadoria."_s);
    f.column = u"INSCESTADUALST"_s;
    f.pad = Pad::Blank;
    f.freeText = true;
    return f;
}

// The list offers 1 and 2. The label is refreshed before the result is returned, so it follows the
// value even when the rule refuses it.
RegisterWindow::Field JanelaNotaIN86::campoTipoFatura() {
    Field f = campoLista(u"txtTipoFatura"_s, u"Tipo de Fatura"_s, 1, {u"1"_s, u"2"_s},
                         u"Informe o Tipo de Fatura conforme opções."_s);
    f.column = u"TIPOFATURA"_s;
    f.descriptionLabel = u"lblDescTipoFatura"_s;
    f.validator = [this](QString& v) {
        iconeFalha(MsgIcon::None);
        const QString m = RegraTipoFatura(v);
        descreve(u"lblDescTipoFatura"_s, DescricaoTipoFatura(v));
        return m;
    };
    return f;
}

// next names the "@botao" target instead of leaving the step to the order of the list. That
// matters for own notes, where the cancelled check box comes after this field in the list.
RegisterWindow::Field JanelaNotaIN86::campoObservacao() {
    Field f = campo(u"txtObservacao"_s, u"Observação"_s, 45,
                    u"Deverão constar quaisquer observações consignadas no documento fiscal."_s);
    f.column = u"OBSERVACAO"_s;
    f.next = u"@botao"_s;
    f.pad = Pad::Blank;
    f.freeText = true;
    return f;
}

// montaNota recognises this link by its name and attaches the options E and S to it, so renaming
// the control here means renaming it there and in chaveNotaPropria.
RegisterWindow::KeyField JanelaNotaIN86::eloTipoNota() {
    return {.name = u"txtTipoNota"_s, .label = u"Tipo de Nota"_s, .column = u"TIPO"_s, .width = 1, .pad = Pad::Blank,
            .hint = u"Informe o Tipo de Nota conforme opções."_s,
            .validator = [](QString& v) { return RegraTipoNota(v); }};
}

// Has neither a validator nor a message for blanks, unlike the participant and model links: notes
// without a series exist, and the series is still part of the third-party key.
RegisterWindow::KeyField JanelaNotaIN86::eloSerie() {
    return {.name = u"txtSerie"_s, .label = u"Série"_s, .column = u"SERIE"_s, .width = 5, .pad = Pad::Blank,
            .hint = u"Informe a Série/Subsérie do Documento "_s};
}

// Accepts a participant that is not registered: the validator only fetches the name, with an empty
// text as fallback, and refuses nothing. Blank codes are dealt with by blankMessage. consulta
// decides whether the link gets its own lookup.
RegisterWindow::KeyField JanelaNotaIN86::eloParticipanteLivre(bool consulta) {
    KeyField k{.name = u"txtCodParticipante"_s, .label = u"Código do Participante"_s, .column = u"CODPARTICIPANTE"_s,
               .width = 14, .pad = Pad::Blank,
               .hint = u"Informe o Código do Participante. F2 - Consulta Participantes"_s,
               .blankMessage = kCodigoBranco, .validator = [this](QString& v) {
                   descreve(u"lblDescriçãoParticipante"_s, RazaoSocialParticipanteIN86(v, QString()));
                   return QString();
               }};
    if (consulta) {
        k.lookupTitle = u"Selecione um Código de Participante"_s;
        k.lookupSql = u"SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZCadastroPJPF WHERE CODIGOEMP = ? "
                      "ORDER BY CodParticipante"_s;
        // Bound when the link is made, so the lookup keeps the company that was current when the
        // window was built.
        k.lookupParams = {gSessao().gCodigoEmp};
    }
    return k;
}

// Like the participant link, the validator only shows the description of the model. The lookup
// needs no parameters because the table of models is not divided by company.
RegisterWindow::KeyField JanelaNotaIN86::eloModelo(bool consulta) {
    KeyField k{.name = u"txtTipoDocumento"_s, .label = u"Modelo do Documento"_s, .column = u"TIPODOCUMENTO"_s,
               .width = 2, .pad = Pad::Blank,
               .hint = u"Informe o Código do Modelo de Documento conforme Convenio ICMS 57/95. F2- Consulta Códigos "
                       "de Modelos"_s,
               .blankMessage = kCodigoBranco, .validator = [this](QString& v) {
                   descreve(u"txtDescriçãoNota"_s, DescricaoModeloDocumento(v));
                   return QString();
               }};
    if (consulta) {
        k.lookupTitle = u"Selecione um Modelo de Documento Fiscal"_s;
        k.lookupSql = u"SELECT Codigo as Codigo, Descricao AS Nome FROM QZCodDocF ORDER BY Codigo"_s;
    }
    return k;
}

// Sets no column and no storage format; the amounts of the header get those from noteAmount, which
// wraps the result. positivo and decimais are captured by value and passed to the rule on each
// check.
RegisterWindow::Field JanelaNotaIN86::campoValor(const QString& nome, const QString& rotulo, const QString& dica,
                                                 bool positivo, int decimais) {
    Field f = campo(nome, rotulo, 23, dica);
    f.validator = [this, positivo, decimais](QString& v) {
        iconeFalha(MsgIcon::None);
        return RegraValorNota(v, positivo, decimais);
    };
    return f;
}

// Participant code as an ordinary field, shared by participant and carrier. No column is set here,
// so the caller must assign one, as the own-note constructor does with CODPARTICIPANTE and
// CODTRANSPORTE. descricao names the label that receives the name, so that two such fields in one
// window do not overwrite each other.
RegisterWindow::Field JanelaNotaIN86::campoCodigoParticipante(const QString& nome, const QString& rotulo,
                                                              const QString& dica, const QString& descricao) {
    Field f = campo(nome, rotulo, 14, dica);
    f.pad = Pad::Blank;
    f.freeText = true;
    f.blankMessage = kCodigoBranco;
    f.descriptionLabel = descricao;
    f.lookupTitle = u"Selecione um Código de Participante/Transportadora"_s;
    f.lookupSql = u"SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZCadastroPJPF WHERE CODIGOEMP = ? "
                  "ORDER BY CodParticipante"_s;
    f.lookupParams = {gSessao().gCodigoEmp};
    f.validator = [this, descricao](QString& v) {
        // Padded to the 14 positions of the key before the name is looked up, the same form
        // chaveNotaTerceiros uses for the participant.
        v = brancos(tiraApostrofo(v), 14);
        // An unregistered participant is accepted; its name stays empty.
        descreve(descricao, RazaoSocialParticipanteIN86(v, QString()));
        return QString();
    };
    return f;
}

// Item code of a line. The column is left to the caller. A blank code is valid here; whether a
// line may go without one is decided by the complementary description, which is checked before a
// write.
RegisterWindow::Field JanelaNotaIN86::campoItemLinha(const QString& rotulo, const QString& dica, bool ficaNoBranco) {
    Field f = campo(u"txtMercadoria"_s, rotulo, 20, dica);
    f.descriptionLabel = u"lblDescriçãoMercadoria"_s;
    f.validator = [this, ficaNoBranco](QString& v) {
        // Leaves before the padding, so a blank entry is not turned into 20 spaces, and clears the
        // label so that the name of the previous item does not stay beside an empty code.
        if (v.trimmed().isEmpty()) {
            descreve(u"lblDescriçãoMercadoria"_s, {});
            // With ficaNoBranco the focus is directed back to the item code, although the blank
            // value itself is accepted.
            if (ficaNoBranco) proximoFoco(u"txtMercadoria"_s);
            return QString();
        }
        v = brancos(tiraApostrofo(v), 20);
        descreveItem(u"lblDescriçãoMercadoria"_s, v);
        return QString();
    };
    return f;
}

// The control has the same name as the observation of a header but is stored in DESCRICAO.
// semNenhum is the message for a line that has neither an item code nor a description.
RegisterWindow::Field JanelaNotaIN86::campoDescricaoComplementar(const QString& semNenhum) {
    Field f = campo(u"txtObservacao"_s, u"Descrição Complementar"_s, 45,
                    u"Marca, Tipo, Modelo, Espécie, Qualidade e demais observações necessarias a clara "
                    "identificação do produto."_s);
    f.column = u"DESCRICAO"_s;
    f.pad = Pad::Blank;
    f.freeText = true;
    // Checked before a write only: after the code, before the amounts.
    f.validator = [this, semNenhum](QString& v) {
        // Refuses only when a write is being checked and both texts are blank. An item code with
        // no description passes, and so does a description with no code; while the user merely
        // moves through the fields, nothing is refused.
        if (!modoValidacao() || !valor(u"txtMercadoria"_s).trimmed().isEmpty() || !v.trimmed().isEmpty())
            return QString();
        iconeFalha(MsgIcon::None);
        return semNenhum;
    };
    return f;
}

// Turns a plain field into a list. validateOnClick makes a choice by mouse run the validator as
// well, which keeps a dependent label such as lblDescTipoFatura in step.
RegisterWindow::Field JanelaNotaIN86::campoLista(const QString& nome, const QString& rotulo, int largura,
                                                 const QStringList& itens, const QString& dica) {
    Field f = campo(nome, rotulo, largura, dica);
    f.kind = FieldKind::Combo;
    f.items = itens;
    f.validateOnClick = true;
    return f;
}

// F2 is offered to consultaDependente before the base class sees it. The list of note numbers
// depends on key parts typed so far, while the parameters of an ordinary lookup are fixed when the
// field is made. Returning true consumes the key, so a second lookup does not open on top.
bool JanelaNotaIN86::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && consultaDependente(w->objectName())) return true;
    }
    return UnitRegisterWindow::eventFilter(watched, event);
}

// Shows a stored value through the field's own display format. The name must be that of a field of
// this window, because the pointer found is used at once; the same holds for colunaGravada.
void JanelaNotaIN86::mostraColuna(const QString& nome, const QVariant& gravado) {
    setValor(nome, fields::shown(*campoPorNome(nome), gravado));
}

// The way back from mostraColuna: gives the value in the form it is stored, padding and number
// format included, not the text on the screen.
QVariant JanelaNotaIN86::colunaGravada(const QString& nome) const { return valorGravado(*campoPorNome(nome)); }

// Needs TIPOFATURA and CODPARTICIPANTE in the record, which both kinds of header have.
// Descriptions particular to one window are added by its own carregaRegistro.
void JanelaNotaIN86::descreveCabecalho(const QSqlRecord& r) {
    descreve(u"lblDescTipoFatura"_s, DescricaoTipoFatura(r.value(u"TIPOFATURA"_s).toString()));
    descreveUnidade(r);
    descreve(u"lblDescriçãoParticipante"_s, RazaoSocialParticipanteIN86(r.value(u"CODPARTICIPANTE"_s).toString(), {}));
}

// Deletes the note with its whole family after a question. On failure the window goes back to the
// key if the note cannot be reloaded. In the other outcomes it is cleared, but the signal goes out
// only when something was really deleted.
void JanelaNotaIN86::excluir() {
    desabilitaManutencao();
    habilitaLimparFim(false);
    // The key is read from the controls at this point, so they must still show the loaded note.
    // The lambda lets the deletion run through excluiLido of this window, while the question and
    // the choice of tables stay with ExcluiComPergunta.
    const ResultadoExclusao r = ExcluiComPergunta(this, m_familia, chaveFamilia(),
                                                  [this](const std::function<int()>& f) { return excluiLido(f); });
    // Restored before the outcome is looked at, so the early return after a failure does not leave
    // these buttons disabled.
    habilitaLimparFim(true);
    if (r == ResultadoExclusao::Falhou) {
        // Nothing was removed: the note stays on show (as it now stands when another station
        // changed it), to be deleted again or left.
        if (!recarregado()) vaiParaChave();
        return;
    }
    // Emitted before limpar, while the controls still hold the key of the deleted note.
    if (r == ResultadoExclusao::Excluida) emit gravado();
    limpar();
}

// ================================================================ own notes

namespace {

}  // namespace

// Own notes are keyed by unit, type and number, so model, series and participant are ordinary
// fields that can be altered later. The Field objects are local values: everything about them has
// to be set before they are copied into c.fields.
frmMovQZFISNFPMestre::frmMovQZFISNFPMestre(QWidget* parent) : JanelaNotaIN86(FamiliaNotasProprias(), parent) {
    Config c = unitRegisterConfig(u"frmMovQZFISNFPMestre"_s,
                                  u"Cadastro Mestre de Mercadorias/Serviços - Notas Fiscais da Saída ou de Entrada "
                                  "Emitidas pela Pessoa Jurídica"_s,
                                  GoodsNoteGateway::ownHeaders().config().table);
    c.keyChain = {eloUnidade(), eloTipoNota()};
    chaveNumeroNota(c, 6, u"Informe o Número da Nota Fiscal."_s, numeroDigitado);

    Field modelo = campoModeloNota();
    modelo.freeText = true;
    modelo.blankMessage = kCodigoBranco;
    modelo.lookupTitle = u"Selecione um Modelo de Documento Fiscal"_s;
    modelo.lookupSql = u"SELECT Codigo as Codigo, Descricao AS Nome FROM QZCodDocF ORDER BY Codigo"_s;
    // Pads the model to 2 before describing it. An unknown model is not refused, and the label
    // simply shows what DescricaoModeloDocumento returns.
    modelo.validator = [this](QString& v) {
        v = brancos(tiraApostrofo(v), 2);
        descreve(u"txtDescriçãoNota"_s, DescricaoModeloDocumento(v));
        return QString();
    };
    Field serie = campoSerieNota();
    serie.freeText = true;
    Field emissao = campoEmissao(u"Nota Fiscal"_s);
    Field saida =
        campoSaidaEntrada(u"txtDataSaiEnt"_s, u"Data de Saída/Entrada"_s, u"Saída/Entrada"_s, u"DATASAIENT"_s);
    Field participante = campoCodigoParticipante(u"txtCodParticipante"_s, u"Código do Participante"_s,
                                                 u"Informe o Código do Participante. F2 - Consulta Participantes"_s,
                                                 u"lblDescriçãoParticipante"_s);
    Field transportadora = campoCodigoParticipante(u"txtCodTransportadora"_s, u"Código da Transportadora"_s,
                                                   u"Informe o Código da Transportadora. F2 - Consulta Transportadora"_s,
                                                   u"lblDescriçãoTransportadora"_s);
    participante.column = u"CODPARTICIPANTE"_s;
    transportadora.column = u"CODTRANSPORTE"_s;
    Field via = campo(u"txtViaTransporte"_s, u"Via de Transporte"_s, 15, u"Informe a Via de Transporte."_s);
    Field volumes = campo(u"txtQuantidadeVol"_s, u"Quantidade de Volumes"_s, 23, u"Informe a quantidade de volumes."_s);
    volumes.number = true;
    volumes.validator = [this](QString& v) {
        iconeFalha(MsgIcon::None);
        return RegraQuantidadeVolumes(v);
    };
    // A whole count: no kind keeps it, the decimals typed are dropped.
    volumes.column = u"QUANTIDADEVOL"_s;
    volumes.shownAs = [](const QVariant& v) { return Valor::fromVariant(v).toDisplay(0); };
    volumes.storedAs = [](const QString& v) {
        // raw holds the value multiplied by kEscala, so the integer division drops the decimals
        // without rounding: 12,75 is stored as 12. Text that cannot be parsed falls back to a
        // default Valor instead of failing.
        return QVariant(qlonglong(Valor::parse(v.trimmed()).value_or(Valor{}).raw() / Valor::kEscala));
    };
    Field especie = campo(u"txtEspecieVol"_s, u"Espécie de Volume"_s, 10, u"Informe a Espécie de Volume."_s);
    Field bruto = noteAmount(campo(u"txtPesoBruto"_s, u"Peso Bruto"_s, 23, u"Informe o peso bruto em quilogramas."_s),
                             u"PESOBRUTO"_s, 3);
    Field liquido = noteAmount(
        campo(u"txtPesoLiquido"_s, u"Peso Líquido"_s, 23, u"Informe o peso líquido em quilogramas."_s),
        u"PESOLIQUIDO"_s, 3);
    // Both weights share one rule. The loop works on pointers to the local fields, so it must come
    // before they are copied into the list.
    for (Field* p : {&bruto, &liquido})
        p->validator = [this](QString& v) {
            iconeFalha(MsgIcon::None);
            return RegraPeso(v);
        };
    Field frete = campoLista(u"txtModFrete"_s, u"Modalidade de Frete"_s, 3, {u"CIF"_s, u"FOB"_s},
                             u"Informe a Modalidade de Frete conforme opções."_s);
    frete.validator = [this](QString& v) {
        iconeFalha(MsgIcon::None);
        return RegraModalidadeFrete(v);
    };
    // Kept at its width while the list shows it unpadded.
    frete.column = u"MODFRETE"_s;
    // FOB and CIF fill the three positions by themselves; the padding matters when nothing has
    // been chosen.
    frete.storedAs = [](const QString& v) { return QVariant(brancos(v, 3)); };
    Field veiculo = campo(u"txtIDVeiculo"_s, u"Ident. do Veículo"_s, 15,
                          u"Informe a Identificação do Veículo, placa, prefixo, ect."_s);
    Field inscricao = campoInscricaoST();
    Field fatura = campoTipoFatura();
    Field observacao = campoObservacao();
    via.column = u"VIATRANSPORTE"_s;
    especie.column = u"ESPECIEVOL"_s;
    veiculo.column = u"IDENTVEICULO"_s;
    for (Field* p : {&via, &especie, &veiculo}) {
        p->pad = Pad::Blank;
        p->freeText = true;
    }
    Field cancelada{
        .name = u"chkCancelado"_s, .label = u"Nota Cancelada"_s, .column = u"CANCELADA"_s, .kind = FieldKind::Check};

    // Two columns of fields below the key; Enter follows the order of the list.
    modelo.row = 3;
    serie.row = 4;
    emissao.row = 5;
    // The two dates share row 5, the issue date in the default column and this one beside it.
    saida.row = 5, saida.col = 1;
    participante.row = 6;
    // Shown above the amounts, on row 7, but listed after them in c.fields, so Enter goes from the
    // participant through the amounts and only then to the carrier.
    transportadora.row = 7;
    via.row = 12, volumes.row = 12, volumes.col = 1;
    especie.row = 13, bruto.row = 13, bruto.col = 1;
    frete.row = 14, liquido.row = 14, liquido.col = 1;
    veiculo.row = 15, inscricao.row = 15, inscricao.col = 1;
    fatura.row = 16;
    cancelada.row = 17, cancelada.col = 1;
    // Kept to a single column because the cancelled check box takes column 1 of the same row.
    observacao.row = 17, observacao.span = 1;
    c.fields = {modelo, serie, emissao, saida, participante};
    // The amounts fill rows 8 to 11, which is why the transport fields begin at row 12.
    c.fields += camposValoresMercadorias(8);
    c.fields += {transportadora, via, volumes, especie, bruto, liquido, frete, veiculo, inscricao, fatura, observacao,
                 cancelada};
    textosCabecalho(c, u"Nota Fiscal"_s);
    // The generator window is created each time the function is called, with the configuration for
    // own notes.
    montaNota(c, {{u"lblDescUnidade"_s, 0}}, [] { return new JanelaGeradorIN86(ConfigNotasProprias()); });
}

QVariantList frmMovQZFISNFPMestre::chaveFamilia() const { return chaveNotaPropria(chave()); }

// Lists the numbers already stored under the unit and type now in the key, highest first. The
// table name goes in through arg because SQL cannot bind it, while the values typed are bound as
// parameters.
bool frmMovQZFISNFPMestre::consultaDependente(const QString& nome) {
    if (nome != u"txtNumeroNota"_s) return false;
    consulta(nome, u"Selecione um Número de Nota Fiscal"_s,
             u"SELECT Numero as Codigo, TipoDocumento AS Nome FROM %1 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
             "AND TIPO = ? ORDER BY 1 DESC "_s.arg(GoodsNoteGateway::ownHeaders().config().table),
             {gSessao().gCodigoEmp, brancos(valor(u"txtUnidade"_s), 8), valor(u"txtTipoNota"_s).left(1)});
    return true;
}

// The base clears first, since it would otherwise wipe the zeros set here. Each zero has the
// decimals of its field: two for amounts, none for volumes, three for weights. The descriptions
// are not stored fields and are emptied by name.
void frmMovQZFISNFPMestre::limpaCampos() {
    RegisterWindow::limpaCampos();
    for (const ValorCabecalho& v : kValores) setValor(utf8(v.nome), u"0,00"_s);
    setValor(u"txtQuantidadeVol"_s, u"0"_s);
    setValor(u"txtPesoBruto"_s, u"0,000"_s);
    setValor(u"txtPesoLiquido"_s, u"0,000"_s);
    for (const char* n : {"lblDescUnidade", "txtDescriçãoNota", "lblDescriçãoParticipante", "lblDescriçãoTransportadora",
                          "lblDescTipoFatura"})
        descreve(utf8(n), {});
}

// The base fills the fields from the record first; the names are then looked up from the codes in
// that same record, not from the controls.
void frmMovQZFISNFPMestre::carregaRegistro(const QSqlRecord& r) {
    RegisterWindow::carregaRegistro(r);
    descreveCabecalho(r);
    // The names beside the model and the carrier are no column of the note.
    descreve(u"txtDescriçãoNota"_s, DescricaoModeloDocumento(r.value(u"TIPODOCUMENTO"_s).toString()));
    descreve(u"lblDescriçãoTransportadora"_s, RazaoSocialParticipanteIN86(r.value(u"CODTRANSPORTE"_s).toString(), {}));
}

// An insert returns at once. After an alteration, the columns outside the own-note key that the
// family repeats are brought in line with the header. They come from colunaGravada, so the copies
// get the stored form and not the text on show.
void frmMovQZFISNFPMestre::depoisGravarNaTransacao(bool inclusao) {
    if (inclusao) return;
    AtualizaCopias(m_familia, chaveFamilia(),
                   {{u"TIPODOCUMENTO"_s, colunaGravada(u"txtTipoDocumento"_s)},
                    {u"SERIE"_s, colunaGravada(u"txtSerie"_s)},
                    {u"DATAEMISSAO"_s, colunaGravada(u"txtDataEmissão"_s)}});
}

// ================================================================ notes issued by third parties

frmMovQZFISNFTMestre::frmMovQZFISNFTMestre(QWidget* parent) : JanelaNotaIN86(FamiliaNotasTerceiros(), parent) {
    Config c = unitRegisterConfig(u"frmMovQZFISNFTMestre"_s,
                                  u"Cadastro Mestre de Mercadorias/Serviços (Entradas) - Emitidas por Terceiros"_s,
                                  GoodsNoteGateway::thirdPartyHeaders().config().table);
    // Four links come before the number, in the same order as the parts of chaveNotaTerceiros
    // after the company. Issuer, model and series belong to the key here, so none of them appears
    // among the fields.
    c.keyChain = {eloUnidade(), eloParticipanteLivre(true), eloModelo(true), eloSerie()};
    chaveNumeroNota(c, 6, u"Informe o Número da Nota Fiscal."_s, numeroDigitado);

    Field emissao = campoEmissao(u"Nota Fiscal"_s);
    Field entrada = campoSaidaEntrada(u"txtDataEntrada"_s, u"Data de Entrada"_s, u"Entrada"_s, u"DATAENTRADA"_s);
    Field inscricao = campoInscricaoST();
    Field fatura = campoTipoFatura();
    Field observacao = campoObservacao();
    emissao.row = 6;
    entrada.row = 6, entrada.col = 1;
    inscricao.row = 11;
    fatura.row = 12;
    observacao.row = 13;
    c.fields = {emissao, entrada};
    // Starting at row 7, the amounts end on row 10, and the state registration follows on row 11.
    c.fields += camposValoresMercadorias(7);
    c.fields += {inscricao, fatura, observacao};
    textosCabecalho(c, u"Nota Fiscal"_s);
    // The label rows match the places in the key chain: unit 0, participant 1, model 2. The series
    // has no description, so row 3 gets none.
    montaNota(c, {{u"lblDescUnidade"_s, 0}, {u"lblDescriçãoParticipante"_s, 1}, {u"txtDescriçãoNota"_s, 2}},
              [] { return new JanelaGeradorIN86(ConfigNotasTerceiros()); });
}

QVariantList frmMovQZFISNFTMestre::chaveFamilia() const { return chaveNotaTerceiros(chave()); }

bool frmMovQZFISNFTMestre::consultaDependente(const QString& nome) {
    if (nome != u"txtNumeroNota"_s) return false;
    // Reuses the full key so that padding and order match the stored notes; its first five values
    // answer the five placeholders in order, and the number being looked for is left out.
    const QVariantList k = chaveFamilia();
    consulta(nome, u"Selecione um Número de Nota Fiscal"_s,
             u"SELECT Numero as Codigo, TipoDocumento AS Nome FROM %1 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
             "AND CODPARTICIPANTE = ? AND TIPODOCUMENTO = ? AND SERIE = ? ORDER BY 1 DESC "_s.arg(
                 GoodsNoteGateway::thirdPartyHeaders().config().table),
             k.mid(0, 5));
    return true;
}

// Same order as for own notes, base first and zeros after. There are no volumes, weights or
// carrier here, so only the amounts and four descriptions are reset.
void frmMovQZFISNFTMestre::limpaCampos() {
    RegisterWindow::limpaCampos();
    for (const ValorCabecalho& v : kValores) setValor(utf8(v.nome), u"0,00"_s);
    for (const char* n : {"lblDescUnidade", "txtDescriçãoNota", "lblDescriçãoParticipante", "lblDescTipoFatura"})
        descreve(utf8(n), {});
}

void frmMovQZFISNFTMestre::carregaRegistro(const QSqlRecord& r) {
    RegisterWindow::carregaRegistro(r);
    descreveCabecalho(r);
    // The model's name is no column of the note.
    descreve(u"txtDescriçãoNota"_s, DescricaoModeloDocumento(r.value(u"TIPODOCUMENTO"_s).toString()));
}

// Only the issue date is passed on. Model and series, which own notes also send, are part of the
// key here and so already identify the note.
void frmMovQZFISNFTMestre::depoisGravarNaTransacao(bool inclusao) {
    if (inclusao) return;
    AtualizaCopias(m_familia, chaveFamilia(), {{u"DATAEMISSAO"_s, colunaGravada(u"txtDataEmissão"_s)}});
}

}  // namespace vexqz
