/*
 * Edits the tax complement of a document, one row per key, for whichever of two taxes the pis flag
 * picks from the Modulo. The Modulo also picks the layout: with chaveNatureza the row's key is the
 * freight nature and the CST is a plain field, otherwise the CST itself is the key. Each field's
 * check normalises its text, looks it up or compares it, and moves the focus to the next field of
 * that layout; validaTudo repeats them all in the same order. verificaSituacao leaves in
 * m_exigeBaseCredito whether the CST demands a credit base, so it has to run before
 * validaBaseCredito. Rows enter through mostraRegistro or preencheDaGrade and leave through
 * valores.
 */
#include "frame/FieldControls.h"
#include "sped/registers/documents/JanelaImpostoDocumento.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "tools/Consulta.h"
#include "platform/Keys.h"

namespace vexqz::docs {

using nfp::Numero;

namespace {
const QString kMsgValor = QStringLiteral("Valor inválido, verifique e corrija");
const QString kMsgExcede = QStringLiteral("Valor excede ao informado na Nota Fiscal, verifique e corrija");
// The amount a field shows, zero when it shows none.
}  // namespace

// Only the place of the delete button and of the key come from the module; the rest is the same
// for all documents. Designated initialisers must keep the order in which DetailHeaderLayout
// declares its members.
DetailHeaderLayout cabecalhoDocumento(const Modulo& modulo) {
    return {.modelo = true,
            .rotuloNumero = QStringLiteral("Número da NF"),
            .larguraNumero = 9,
            .mostraNumero = 9,
            .larguraSerie = 4,
            .mostraSerie = 4,
            .larguraTipoNota = 20,
            .reescreveChave = false,
            .excluirAntes = modulo.excluirAntes,
            .chaveAposBotoes = modulo.chaveAposBotoes};
}

JanelaImpostoDocumento::JanelaImpostoDocumento(const Modulo& modulo, bool pis, QWidget* parent)
    : DocumentDetailWindow(cabecalhoDocumento(modulo), parent), m_modulo(modulo), m_imposto(modulo.imposto(pis)) {
    const Imposto& i = m_imposto;
    const QString s = i.sufixoControles;
    setObjectName(i.janela);
    setWindowTitle(CaptionJanela(i.titulo));
    // Amounts start at "0" rather than empty, so that a field the user never touched still reads
    // as a number.
    auto numerico = [this](const QString& nome) {
        QLineEdit* e = novoCampo(nome, 23, true);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setMaximumWidth(lineEditWidth(e, 20));
        e->setText(QStringLiteral("0"));
        return e;
    };
    int linha = 0;
    if (modulo.chaveNatureza) {
        lblIndNatFrete = novoRotulo(QStringLiteral("lblIndNatFrete"), QStringLiteral("Indicador da Natureza do Frete Contratado"));
        txtIndNatFrete = new QComboBox(this);
        txtIndNatFrete->setObjectName(QStringLiteral("txtIndNatFrete"));
        txtIndNatFrete->setEditable(true);
        // The box is editable so that a code can be typed, and NoInsert keeps what is typed from
        // becoming a new item of the list.
        txtIndNatFrete->setInsertPolicy(QComboBox::NoInsert);
        txtIndNatFrete->addItems(naturezasFrete());
        // Filling an empty combo box selects its first item; without this line the window would
        // open with a freight nature nobody chose.
        txtIndNatFrete->setCurrentIndex(-1);
        corpo->addWidget(lblIndNatFrete, linha, 0);
        corpo->addWidget(txtIndNatFrete, linha++, 1, 1, 3);
        registra(txtIndNatFrete, QStringLiteral("Selecione o indicador da Natureza do Frete Contratado."),
                 [this] { validaChave(); });
        onPickFromList(txtIndNatFrete, this, [this] { validaChave(); });
        // A change of the freight nature is the key check, as Enter: a step reads its row.
        pickOnStep(txtIndNatFrete);
    }
    lblSTrib = novoRotulo(QStringLiteral("lblSTrib") + s, i.rotuloCst);
    txtSTrib = novoCampo(QStringLiteral("txtSTrib") + s, 2);
    txtSTrib->setMaximumWidth(lineEditWidth(txtSTrib, 5));
    lblDescSTrib = novaDescricao(QStringLiteral("lblDescSTrib") + s);
    txtCodBCCred = novoCampo(QStringLiteral("txtCodBCCred"), 2);
    txtCodBCCred->setMaximumWidth(txtSTrib->maximumWidth());
    lblDescCodBCCred = novaDescricao(QStringLiteral("lblDescCodBCCred"));
    txtValorTotalMerc = numerico(QStringLiteral("txtValorTotalMerc"));
    txtPerc = numerico(QStringLiteral("txtPerc") + s);
    txtBC = numerico(QStringLiteral("txtBC") + s);
    txtValor = numerico(QStringLiteral("txtValor") + s);
    txtCodigoConta = novoCampo(QStringLiteral("txtCódigoConta"), 28);
    txtCodigoConta->setMaximumWidth(lineEditWidth(txtCodigoConta, 30));
    txtDescricaoConta = novaDescricao(QStringLiteral("txtDescriçãoConta"));

    // Each call takes the next grid row through the shared linha, so the order of the calls below
    // is the order on the screen. With chaveNatureza the freight nature has already taken row 0.
    auto linhaCampo = [&](QLabel* rotulo, QWidget* campo, QLabel* descricao = nullptr) {
        corpo->addWidget(rotulo, linha, 0);
        corpo->addWidget(campo, linha, 1);
        if (descricao) corpo->addWidget(descricao, linha, 2, 1, 2);
        ++linha;
    };
    // The two layouts differ in where the total stands: right after the freight nature, or after
    // the CST and the credit base. The avanca targets and the order in validaTudo follow the same
    // choice and must change together with it.
    const bool totalPrimeiro = modulo.chaveNatureza;
    QLabel* rotuloTotal = novoRotulo(QStringLiteral("lblValorTotalMerc"), modulo.rotuloTotal);
    if (totalPrimeiro) {
        linhaCampo(rotuloTotal, txtValorTotalMerc);
        // Tab follows the screen: the total stands right after the freight nature there.
        QWidget::setTabOrder(txtIndNatFrete, txtValorTotalMerc);
    }
    linhaCampo(lblSTrib, txtSTrib, lblDescSTrib);
    linhaCampo(novoRotulo(QStringLiteral("lblCodBCCred"), QStringLiteral("Código da Base de Cálculo do Crédito")),
               txtCodBCCred, lblDescCodBCCred);
    if (!totalPrimeiro) linhaCampo(rotuloTotal, txtValorTotalMerc);
    linhaCampo(novoRotulo(QStringLiteral("lblPerc") + s, QStringLiteral("Aliq. (%)")), txtPerc);
    linhaCampo(novoRotulo(QStringLiteral("lblBC") + s, i.rotuloBase), txtBC);
    linhaCampo(novoRotulo(QStringLiteral("lblValor") + s, i.rotuloValor), txtValor);
    linhaCampo(novoRotulo(QStringLiteral("lblCódigoConta"), QStringLiteral("Código da Conta Contábil")), txtCodigoConta,
               txtDescricaoConta);
    corpo->setColumnStretch(3, 1);

    // The look-up handlers below outlive the constructor, so they capture this helper by value; a
    // capture by reference would dangle once the window is built.
    auto consulta = [this](QLineEdit* campo, const QString& titulo, const QString& sql, const QVariantList& p = {}) {
        consultaCodigo(this, campo, titulo, sql, p);
    };
    // Where the CST is the key, leaving it must run the whole key check; where the freight nature
    // is the key, the CST needs just its own check.
    registra(txtSTrib, i.dicaCst, [this] {
        if (m_modulo.chaveNatureza) validaCst();
        else validaChave();
    }, [=, this] { consulta(txtSTrib, i.tituloConsultaCst, i.sqlConsultaCst); });
    registra(txtCodBCCred, QStringLiteral("Informe o Código da Base de Cálculo do Crédito. F2- Consulta Códigos"),
             [this] { validaBaseCredito(); }, [=, this] {
                 consulta(txtCodBCCred, QStringLiteral("Selecione um Código da Base de Cálculo do Crédito"),
                          QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFBCCred ORDER BY Codigo"));
             });
    registra(txtValorTotalMerc, modulo.dicaTotal, [this] { validaTotal(); });
    registra(txtPerc, i.dicaAliquota, [this] { validaAliquota(); });
    registra(txtBC, i.dicaBase, [this] { validaBase(); });
    registra(txtValor, i.dicaValor, [this] { validaValor(); });
    registra(
        txtCodigoConta,
        QStringLiteral("Informe o Código da conta analítica contábil debitada/creditada. F2- Consulta Conta Contábil"),
        [this] { validaConta(); },
        [=, this] {
            // The same conditions as in validaConta, company and TIPOCONTA 'A', so the list offers
            // no account that the check would then refuse.
            consulta(txtCodigoConta, QStringLiteral("Selecione uma Conta Contábil"),
                     QStringLiteral("SELECT CodigoConta AS Codigo, Descricao AS Nome FROM QZPlanoContas WHERE "
                                    "CODIGOEMP = ? AND TIPOCONTA = 'A' ORDER BY CodigoConta"),
                     {gSessao().gCodigoEmp});
        });
    const QString doc = modulo.descricaoDocumento;
    montaBotoes(QStringLiteral("Incluir um novo Complemento do Documento de %1 no cadastro").arg(doc),
                QStringLiteral("Alterar os dados do Complemento do Documento de %1").arg(doc),
                QStringLiteral("Excluir Complemento do Documento de %1 no cadastro").arg(doc));
    resize(820, 420);
}

// With the freight nature as key this is the line edit inside the combo box, not the box itself;
// code that compares focus widgets has to use txtIndNatFrete, as focoRecebido does.
QLineEdit* JanelaImpostoDocumento::campoChave() const {
    return m_modulo.chaveNatureza ? txtIndNatFrete->lineEdit() : txtSTrib;
}

QWidget* JanelaImpostoDocumento::proximoAposChave() const {
    return m_modulo.chaveNatureza ? static_cast<QWidget*>(txtValorTotalMerc) : txtCodBCCred;
}

// The freight nature is a combo box and is handled here in full, without reaching the base class.
// Coming back to it means another row may be chosen, so the maintenance state and the label's mark
// are dropped first.
void JanelaImpostoDocumento::focoRecebido(QWidget* campo) {
    if (m_modulo.chaveNatureza && campo == txtIndNatFrete) {
        desabilitaManutencao();
        marcaRotulo(lblIndNatFrete, false);
        return;
    }
    DocumentDetailWindow::focoRecebido(campo);
}

// Reads the key as it stands on the screen, without checks or messages. With chaveNatureza it is
// the first character of the text, empty when nothing is chosen.
QString JanelaImpostoDocumento::chaveLinha() const {
    if (m_modulo.chaveNatureza) return campoChave()->text().left(1);
    return padTexto(TiraApostrofo(txtSTrib->text()), 2);
}

// An empty optional means the key was refused and the user has already been told, so the caller
// just stops. Otherwise the answer is the key in its stored form.
std::optional<QString> JanelaImpostoDocumento::normalizaChave() {
    if (m_modulo.chaveNatureza) {
        // A text that is none of the list's items is refused, not read by its first character.
        const QString t = listTextToCheck(txtIndNatFrete);
        if (t.trimmed().isEmpty()) {
            recusa(txtIndNatFrete, QStringLiteral("Identificador deverá ser informado"), MsgIcon::Warning);
            return std::nullopt;
        }
        // The first character decides: a text starting with 6 is refused, and so is one starting
        // with a blank, because the text is not trimmed here. The test for blank text above
        // guarantees that at(0) exists.
        if (!QStringLiteral("0123459").contains(t.at(0))) {
            recusa(txtIndNatFrete, QStringLiteral("Identificador inválido, verifique e corrija"), MsgIcon::Warning);
            return std::nullopt;
        }
        return t.left(1);
    }
    // Forgets what the previous CST left behind before any refusal, so an old description or
    // credit-base demand never stands beside a new code.
    lblDescSTrib->clear();
    m_exigeBaseCredito = false;
    if (txtSTrib->text().trimmed().isEmpty()) {
        recusa(txtSTrib, m_imposto.msgCstBranco, MsgIcon::Warning);
        return std::nullopt;
    }
    return padTexto(TiraApostrofo(txtSTrib->text()), 2);
}

// Unlike normalizaChave this refuses nothing, so stepping through rows can start from an empty
// key: with no freight nature chosen it answers one blank.
QString JanelaImpostoDocumento::chaveDeNavegacao() {
    if (m_modulo.chaveNatureza) return listCode(txtIndNatFrete).leftJustified(1, QLatin1Char(' '));
    return padTexto(TiraApostrofo(txtSTrib->text()), 2);
}

void JanelaImpostoDocumento::mostraChave(const QString& armazenada) {
    if (!m_modulo.chaveNatureza) {
        txtSTrib->setText(armazenada);
        return;
    }
    showCode(txtIndNatFrete, armazenada);
}

// The freight nature was fully checked against its list in normalizaChave, while a CST must also
// exist in its table. The argument is not needed because verificaSituacao reads the field itself.
bool JanelaImpostoDocumento::verificaChave(const QString&) {
    return m_modulo.chaveNatureza ? true : verificaSituacao();
}

// Looks the CST up and fills its description and m_exigeBaseCredito. Both are reset first, so an
// unknown code or a database error leaves no description and no demand for a credit base.
bool JanelaImpostoDocumento::verificaSituacao() {
    lblDescSTrib->clear();
    m_exigeBaseCredito = false;
    const QString cst = padTexto(TiraApostrofo(txtSTrib->text()), 2);
    txtSTrib->setText(cst);
    std::optional<QSqlRecord> r;
    try {
        // The table name differs per tax and cannot be a bound parameter, so it comes from the
        // module's settings through arg; the typed code is bound.
        r = gBancoDados().first(QStringLiteral("SELECT DESCRICAO, REPRCREDITO FROM %1 WHERE CODIGO = ?").arg(m_imposto.tabelaCst),
                                {cst});
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    if (!r) return recusa(txtSTrib, m_imposto.msgCstAusente, MsgIcon::Warning);
    lblDescSTrib->setText(nfp::semBrancosFinais(r->value(0).toString()));
    // REPRCREDITO is trimmed before the comparison, so a padded "S " also counts as yes; null or
    // any other text means that the credit base may stay blank.
    m_exigeBaseCredito = r->value(1).toString().trimmed() == QLatin1String("S");
    if (!m_modulo.chaveNatureza) marcaRotulo(lblSTrib, true);
    return true;
}

// Used where the CST is not the key. The blank test comes first so that an empty field gets its
// own message instead of being padded and reported as not registered.
bool JanelaImpostoDocumento::validaCst() {
    if (txtSTrib->text().trimmed().isEmpty()) return recusa(txtSTrib, m_imposto.msgCstBranco, MsgIcon::Warning);
    if (!verificaSituacao()) return false;
    avanca(txtCodBCCred);
    return true;
}

bool JanelaImpostoDocumento::validaBaseCredito() {
    lblDescCodBCCred->clear();
    // Blank is a valid answer unless the CST just checked demands a code. Blanks typed into the
    // field are wiped, and the focus goes on as it does after a found code.
    if (txtCodBCCred->text().trimmed().isEmpty()) {
        if (m_exigeBaseCredito)
            return recusa(txtCodBCCred, QStringLiteral("Código da Base de Cálculo do Crédito inválido. Não pode estar em branco"),
                          MsgIcon::Warning);
        txtCodBCCred->clear();
        avanca(m_modulo.chaveNatureza ? static_cast<QWidget*>(txtPerc) : txtValorTotalMerc);
        return true;
    }
    const QString codigo = padTexto(TiraApostrofo(txtCodBCCred->text()), 2);
    txtCodBCCred->setText(codigo);
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(QStringLiteral("SELECT DESCRICAO FROM QZSRFBCCred WHERE CODIGO = ?"), {codigo});
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    if (!r)
        return recusa(txtCodBCCred, QStringLiteral("Código da Base de Cálculo do Crédito não cadastrado. Verifique e corrija"),
                      MsgIcon::Warning);
    lblDescCodBCCred->setText(nfp::semBrancosFinais(r->value(0).toString()));
    avanca(m_modulo.chaveNatureza ? static_cast<QWidget*>(txtPerc) : txtValorTotalMerc);
    return true;
}

// Modules without a soma function have no totals to compare, so nothing exceeds. The row's own key
// goes along with the amount. What true means depends on chaveSoma: validaTotal and validaValor
// report an excess, while verificaFim reports amounts that fall short.
bool JanelaImpostoDocumento::excedeTotais(const QString& chaveSoma, Valor valor) {
    if (!m_modulo.soma) return false;
    return m_modulo.soma(chaveSoma, chaveDaNota(), chaveLinha(), valor);
}

// Refuses text that is not a number, negatives and amounts over the limit of Numero, then rewrites
// the field with two decimals. The callers compare the rewritten text, so what is checked is what
// the user sees. Zero is refused for the total but allowed for the base and the tax.
bool JanelaImpostoDocumento::validaQuantia(QLineEdit* campo, bool zeroRecusado) {
    const auto n = Numero::le(campo->text());
    if (!n || n->negativo() || n->acimaDoLimite() || (zeroRecusado && n->zero()))
        return recusa(campo, kMsgValor, MsgIcon::None);
    campo->setText(n->mostra(2));
    return true;
}

bool JanelaImpostoDocumento::validaTotal() {
    if (!validaQuantia(txtValorTotalMerc, true)) return false;
    if (excedeTotais(m_imposto.somaTotal, nfp::typedValue(txtValorTotalMerc)))
        return recusa(txtValorTotalMerc, kMsgExcede, MsgIcon::None);
    // The next field depends on the layout: the CST still has to be filled after the total when
    // the freight nature is the key; otherwise it came before and the rate is next.
    avanca(m_modulo.chaveNatureza ? static_cast<QWidget*>(txtSTrib) : txtPerc);
    return true;
}

bool JanelaImpostoDocumento::validaAliquota() {
    const auto n = Numero::le(txtPerc->text());
    if (!n || n->negativo() || n->acimaDe(100))
        return recusa(txtPerc, QStringLiteral("Percentual inválido, verifique e corrija"), MsgIcon::None);
    txtPerc->setText(n->mostra(4));
    // While m_modo is set the rate is just checked. Computing here would overwrite a base or tax
    // the user corrected by hand, just when validaTudo is about to accept them.
    if (!m_modo.isEmpty()) return true;
    const Valor taxa = n->valor();
    // A suggestion for a new row: the whole total becomes the base and the tax follows from it. A
    // total of 33.33 at 1.65 gives a base of 33.33 and 0.549945, rounded to 0.55. With cmdIncluir
    // off the stored base and tax stay as they are.
    if (cmdIncluir->isEnabled() && taxa > Valor()) {
        const Valor total = nfp::typedValue(txtValorTotalMerc);
        txtBC->setText(Numero::de(total).mostra(2));
        txtValor->setText(Numero::de((total * taxa / Valor::fromInt(100)).arredondado(2)).mostra(2));
    }
    // A zero rate has no use for a base, so the focus skips it and goes straight to the tax.
    avanca(taxa > Valor() ? txtBC : txtValor);
    return true;
}

bool JanelaImpostoDocumento::validaBase() {
    if (!validaQuantia(txtBC, false)) return false;
    const Valor base = nfp::typedValue(txtBC);
    // The base may equal the total but not pass it, which is why validaTudo checks the total first
    // in both layouts.
    if (base > nfp::typedValue(txtValorTotalMerc))
        return recusa(txtBC, QStringLiteral("Valor excede ao valor dos itens, verifique e corrija"), MsgIcon::None);
    // A base reduced by hand gives a new tax: with 150.00 at 2 percent the field shows 3.00. This
    // runs for existing rows too, unlike the suggestion in validaAliquota. A zero base leaves the
    // tax as it is.
    if (m_modo.isEmpty() && base > Valor()) {
        txtValor->setText(Numero::de((base * nfp::typedValue(txtPerc) / Valor::fromInt(100)).arredondado(2)).mostra(2));
        avanca(txtValor);
    }
    return true;
}

// The tax is not compared with base times rate, so a rounding difference entered by hand is kept;
// the limit is what the note itself carries.
bool JanelaImpostoDocumento::validaValor() {
    if (!validaQuantia(txtValor, false)) return false;
    if (excedeTotais(m_imposto.somaValor, nfp::typedValue(txtValor)))
        return recusa(txtValor, kMsgExcede, MsgIcon::None);
    avanca(txtCodigoConta);
    return true;
}

bool JanelaImpostoDocumento::validaConta() {
    txtDescricaoConta->clear();
    // The account is optional: a blank one is accepted and the focus goes to the first of the
    // buttons that is enabled.
    if (txtCodigoConta->text().trimmed().isEmpty()) {
        txtCodigoConta->clear();
        avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
        return true;
    }
    // Searched at the column width of 28, as valores stores it, but shown without the trailing
    // blanks.
    const QString conta = padTexto(TiraApostrofo(txtCodigoConta->text()), 28);
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(QStringLiteral("SELECT DESCRICAO FROM QZPlanoContas WHERE CODIGOEMP = ? AND "
                                               "CODIGOCONTA = ? AND TIPOCONTA = 'A'"),
                                {gSessao().gCodigoEmp, conta});
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    if (!r)
        return recusa(txtCodigoConta, QStringLiteral("Código de Conta Contabil não cadastrada, verifique e corrija"),
                      MsgIcon::Warning);
    txtCodigoConta->setText(nfp::semBrancosFinais(conta));
    txtDescricaoConta->setText(nfp::semBrancosFinais(r->value(0).toString()));
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

bool JanelaImpostoDocumento::validaTudo() {
    // Wraps a check in emValidacao, so the chains below can name the checks by member pointer. The
    // && stops at the first refusal, and the fields after it are not looked at.
    auto v = [this](bool (JanelaImpostoDocumento::*f)()) { return emValidacao([this, f] { return (this->*f)(); }); };
    if (!emValidacao([this] { return validaChave(); })) return false;
    if (m_modulo.chaveNatureza)
        return v(&JanelaImpostoDocumento::validaTotal) && v(&JanelaImpostoDocumento::validaCst) &&
               v(&JanelaImpostoDocumento::validaBaseCredito) && v(&JanelaImpostoDocumento::validaAliquota) &&
               v(&JanelaImpostoDocumento::validaBase) && v(&JanelaImpostoDocumento::validaValor) &&
               v(&JanelaImpostoDocumento::validaConta);
    return v(&JanelaImpostoDocumento::validaBaseCredito) && v(&JanelaImpostoDocumento::validaTotal) &&
           v(&JanelaImpostoDocumento::validaAliquota) && v(&JanelaImpostoDocumento::validaBase) &&
           v(&JanelaImpostoDocumento::validaValor) && v(&JanelaImpostoDocumento::validaConta);
}

void JanelaImpostoDocumento::mostraRegistro(const QSqlRecord& r) {
    if (m_modulo.chaveNatureza) {
        mostraChave(r.value(QStringLiteral("INDNATFRETE")).toString());
        txtSTrib->setText(r.value(m_imposto.colunaCst).toString());
    } else {
        txtSTrib->setText(r.value(m_imposto.colunaCst).toString());
    }
    txtCodBCCred->setText(nfp::semBrancosFinais(r.value(QStringLiteral("BCCRED")).toString()));
    txtValorTotalMerc->setText(nfp::mostraBanco(r.value(QStringLiteral("VALORTOTALMERC")), 2));
    txtBC->setText(nfp::mostraBanco(r.value(m_imposto.colunaBase), 2));
    txtPerc->setText(nfp::mostraBanco(r.value(m_imposto.colunaAliquota), 4));
    txtValor->setText(nfp::mostraBanco(r.value(m_imposto.colunaValor), 2));
    txtCodigoConta->setText(nfp::semBrancosFinais(r.value(QStringLiteral("CODIGOCONTA")).toString()));
    // These checks run for what they fill in, the descriptions and m_exigeBaseCredito, and their
    // answers are dropped. The CST goes first because the credit-base check depends on it.
    emValidacao([this] { return verificaSituacao(); });
    emValidacao([this] { return validaBaseCredito(); });
    emValidacao([this] { return validaConta(); });
}

void JanelaImpostoDocumento::preencheDaGrade(const QStringList& c) {
    // Cells are matched to fields by position, so the grid must have been filled from this same
    // column list. A row with too few cells gives empty text for the missing ones.
    const QList<ColunaImposto> colunas = colunasGradeImposto(m_modulo);
    for (int i = 0; i < colunas.size(); ++i) {
        const QString t = c.value(i);
        switch (colunas.at(i)) {
        case ColunaImposto::Natureza: mostraChave(t.left(1)); break;
        case ColunaImposto::Cst: txtSTrib->setText(t); break;
        case ColunaImposto::DescricaoCst: break;  // the window shows its own
        case ColunaImposto::BaseCredito: txtCodBCCred->setText(t); break;
        case ColunaImposto::Total: txtValorTotalMerc->setText(t); break;
        case ColunaImposto::Base: txtBC->setText(t); break;
        case ColunaImposto::Aliquota: txtPerc->setText(t); break;
        case ColunaImposto::Valor: txtValor->setText(t); break;
        case ColunaImposto::Conta: txtCodigoConta->setText(t); break;
        }
    }
}

QVariantList JanelaImpostoDocumento::valores() const {
    // Text that does not read as a number is stored as "0", so valores can be called without a
    // check before it, though validaTudo would have refused such text.
    auto numero = [](const QLineEdit* e, int decimais) {
        const auto n = Numero::le(e->text());
        return QVariant(n ? n->plano(decimais) : QStringLiteral("0"));
    };
    QHash<QString, QVariant> v;
    v.insert(m_imposto.colunaCst, padTexto(TiraApostrofo(txtSTrib->text()), 2));
    // An empty credit base stays empty: the credit-base guard counts codes, not blanks.
    v.insert(QStringLiteral("BCCRED"), txtCodBCCred->text().trimmed().isEmpty()
                                           ? QString()
                                           : padTexto(TiraApostrofo(txtCodBCCred->text()), 2));
    v.insert(QStringLiteral("VALORTOTALMERC"), numero(txtValorTotalMerc, 2));
    v.insert(m_imposto.colunaBase, numero(txtBC, 2));
    v.insert(m_imposto.colunaAliquota, numero(txtPerc, 4));
    v.insert(m_imposto.colunaValor, numero(txtValor, 2));
    v.insert(QStringLiteral("CODIGOCONTA"), padTexto(TiraApostrofo(txtCodigoConta->text()), 28));
    QVariantList out;
    // The map is keyed by column name and the answer follows the order of the table's
    // configuration. A configured column that was not inserted above goes out as an invalid
    // QVariant, so a new column needs an entry in both places.
    for (const DocumentTable::Column& c : m_imposto.tabela->config().columns) out << v.value(c.name);
    return out;
}

// Amounts go back to "0", the state the constructor gives them, and not to empty.
// m_exigeBaseCredito is left alone here, as verificaSituacao sets it anew for the next CST.
void JanelaImpostoDocumento::limpaCampos() {
    if (m_modulo.chaveNatureza) txtIndNatFrete->setCurrentIndex(-1);
    for (QLineEdit* e : {txtSTrib, txtCodBCCred, txtCodigoConta}) e->clear();
    for (QLabel* l : {lblDescSTrib, lblDescCodBCCred, txtDescricaoConta}) l->clear();
    for (QLineEdit* e : {txtValorTotalMerc, txtPerc, txtBC, txtValor}) e->setText(QStringLiteral("0"));
    marcaRotulo(lblSTrib, false);
}

// A notice that blocks nothing: the zero amount adds no new value, so the totals are judged with
// what the rows already hold.
void JanelaImpostoDocumento::verificaFim() {
    if (excedeTotais(m_imposto.somaFim, Valor()))
        DialogService::instance().message(this, QStringLiteral("Existem valores inferiores aos informados na Nota Fiscal."),
                                          MsgIcon::None);
}

}  // namespace vexqz::docs
