/*
 * Maintains withholding-at-source rows, one at a time. The fields are checked in screen order, and
 * the key made of unit, nature, participant, withholding code and date is complete once the date
 * is accepted, when procuraOperacao looks for the row. Validation also stores the list codes in
 * members, which chave() and retencao() read later, so those two are meaningful only after the
 * checks have run. The participant is held as either a CNPJ or a CPF, and the CNPJ wins if filled.
 * mostraOperacao goes the other way, from a row back to fields and members.
 */
#include "sped/registers/other/frmMovQZSOutRet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/other/OutrasSuporte.h"
#include "sped/registers/other/RegrasOutras.h"
#include "sped/registers/other/frmMovQZSOutRetExl.h"
#include "sped/registers/other/frmMovQZSOutRetIer.h"
#include "platform/Keys.h"

namespace vexqz {

namespace {
// Fourteen and eleven zeros mark a number as not filled in; the comparisons below rely on these
// exact widths.
const QString kCnpjZero = QStringLiteral("00000000000000");
const QString kCpfZero = QStringLiteral("00000000000");
}  // namespace

// Builds in a fixed order: fields, layout, buttons, then the hints, checks and lookups tied to
// each field. The last steps need the widgets of the earlier ones, because registra and
// setTabOrder take their pointers.
frmMovQZSOutRet::frmMovQZSOutRet(QWidget* parent)
    : JanelaOperacao({.dicaIncluir = QStringLiteral("Incluir novas informações de retenção"),
                      .dicaAlterar = QStringLiteral("Alterar as informações da retenção"),
                      .dicaExcluir = QStringLiteral("Excluir as informações da retenção"),
                      .mensagemNaoEncontrada = kMsgOutraNaoEncontrada},
                     parent) {
    setObjectName(QStringLiteral("frmMovQZSOutRet"));
    setWindowTitle(CaptionJanela(titulo()));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    auto combo = [this](const QString& nome, const QStringList& itens) { return outras::novaLista(this, nome, itens); };
    lblUnidade = novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade"));
    txtUnidade = novoCampoFixo(QStringLiteral("txtUnidade"), 8, 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    lblIndNatRetencao = novoRotulo(QStringLiteral("lblIndNatRetencao"),
                                   QStringLiteral("Indicador de Natureza da Retenção na Fonte:"));
    txtIndNatRetencao = combo(QStringLiteral("txtIndNatRetencao"), outras::itensNaturezaRetencao());
    optJuridica = new QRadioButton(QStringLiteral("Jurídica"), this);
    optJuridica->setObjectName(QStringLiteral("optClass1"));
    // The starting choice has to agree with the CPF box, which is zeroed and disabled below just
    // as escolheTipo(false) would leave it.
    optJuridica->setChecked(true);
    optFisica = new QRadioButton(QStringLiteral("Física"), this);
    optFisica->setObjectName(QStringLiteral("optClass0"));
    txtCGC = novaMascara(QStringLiteral("txtCGC"), QStringLiteral("##.###.###/####-##"), QStringLiteral("00.000.000/0000-000"));
    txtCPF = novaMascara(QStringLiteral("txtCPF"), QStringLiteral("#########-##"), QStringLiteral("000000000-000"));
    txtCPF->setTypedText(kCpfZero);
    txtCPF->setEnabled(false);
    lblCodParticipante = novoRotulo(QStringLiteral("lblCodParticipante"), QStringLiteral("Participante"));
    lblDescricaoParticipante = novaDescricao(QStringLiteral("lblDescriçãoParticipante"));
    lblCodRetencao = novoRotulo(QStringLiteral("lblCodRetencao"), QStringLiteral("Código de retenção da receita"));
    txtCodRetencao = novoCampoFixo(QStringLiteral("txtCodRetencao"), 4, 4);
    lblDescCodRetencao = novaDescricao(QStringLiteral("lblDescCodRetencao"));
    lblDataRetencao = novoRotulo(QStringLiteral("lblDataRetencao"), QStringLiteral("Data da Retenção"));
    txtDataRetencao = novaMascara(QStringLiteral("txtDataRetencao"), QStringLiteral("##/##/####"), QStringLiteral("00/00/00000"));
    // One widget under two names. registraDataOper is given only a hint, so this alias is set
    // before that call.
    txtDataOper = txtDataRetencao;
    txtIndCondDecl = combo(QStringLiteral("txtIndCondDecl"), outras::itensCondicaoDeclarante());
    txtOrigem = combo(QStringLiteral("txtOrigem"), outras::itensNaturezaReceita());
    txtBCRetencao = novoCampoFixo(QStringLiteral("txtBCRetencao"), 23, 18, true);
    txtValorRetencao = novoCampoFixo(QStringLiteral("txtValorRetencao"), 23, 18, true);
    txtValorPISRet = novoCampoFixo(QStringLiteral("txtValorPISRet"), 23, 18, true);
    txtValorCOFINSRet = novoCampoFixo(QStringLiteral("txtValorCOFINSRet"), 23, 18, true);
    // Starts the amounts as a readable zero, the same text limpaCampos puts back.
    for (QLineEdit* e : {txtBCRetencao, txtValorRetencao, txtValorPISRet, txtValorCOFINSRet}) e->setText(QStringLiteral("0"));

    int l = 0;
    g->addWidget(lblUnidade, l, 0);
    g->addWidget(txtUnidade, l, 1);
    g->addWidget(lblDescUnidade, l, 2, 1, 3);
    ++l;
    g->addWidget(lblIndNatRetencao, l, 0);
    g->addWidget(txtIndNatRetencao, l, 1, 1, 4);
    ++l;
    auto* tipo = new QGroupBox(QStringLiteral("Tipo"), this);
    auto* tl = new QHBoxLayout(tipo);
    tl->addWidget(optJuridica);
    tl->addWidget(optFisica);
    // The group box spans two rows, so the numbers sit beside its upper half and the participant's
    // name beside its lower half.
    g->addWidget(tipo, l, 0, 2, 1);
    g->addWidget(novoRotulo(QStringLiteral("lblCGC"), QStringLiteral("CNPJ")), l, 1, Qt::AlignRight);
    g->addWidget(txtCGC, l, 2);
    g->addWidget(novoRotulo(QStringLiteral("lblCPF"), QStringLiteral("CPF")), l, 3, Qt::AlignRight);
    g->addWidget(txtCPF, l, 4, Qt::AlignLeft);
    ++l;
    g->addWidget(lblCodParticipante, l, 1, Qt::AlignRight);
    g->addWidget(lblDescricaoParticipante, l, 2, 1, 3);
    ++l;
    g->addWidget(lblCodRetencao, l, 0);
    g->addWidget(txtCodRetencao, l, 1);
    g->addWidget(lblDescCodRetencao, l, 2, 1, 3);
    ++l;
    g->addWidget(lblDataRetencao, l, 0);
    g->addWidget(txtDataRetencao, l, 1);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblIndCondDecl"),
                            QStringLiteral("Indicador da condição da pessoa jurídica declarante:")),
                 l, 0);
    g->addWidget(txtIndCondDecl, l, 1, 1, 4);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblOrigem"), QStringLiteral("Indicador da Natureza da Receita:")), l, 0);
    g->addWidget(txtOrigem, l, 1, 1, 4);
    ++l;
    const QStringList rotulos = {QStringLiteral("Base de calculo da retenção ou do recolhimento"),
                                 QStringLiteral("Valor Total Retido na Fonte / Recolhido"),
                                 QStringLiteral("Valor Retido na Fonte Parcela Referente ao PIS/Pasep"),
                                 QStringLiteral("Valor Retido na Fonte Parcela Referente a COFINS")};
    const QList<QLineEdit*> valores = {txtBCRetencao, txtValorRetencao, txtValorPISRet, txtValorCOFINSRet};
    // Captions and fields are paired by index, so both lists must keep the same order and length.
    // The row counter advances with i, which leaves l on the next free row.
    for (int i = 0; i < 4; ++i, ++l) {
        g->addWidget(novoRotulo(QStringLiteral("lblValor%1").arg(i), rotulos[i]), l, 0);
        g->addWidget(valores[i], l, 1, 1, 2);
    }
    g->setColumnStretch(4, 1);
    raiz->addStretch(1);

    // Takes pointers to members so that it can fill them in. It must come before barraBotoes,
    // which reads the button pointers themselves.
    criaBotoes({&JanelaOperacao::cmdExcluirLote, &JanelaOperacao::cmdIncluir, &JanelaOperacao::cmdExcluir,
                &JanelaOperacao::cmdAlterar, &JanelaOperacao::cmdLimpar, &JanelaOperacao::cmdFim,
                &JanelaOperacao::cmdProximo, &JanelaOperacao::cmdAnterior, &JanelaOperacao::cmdImportar});
    barraBotoes(raiz, {cmdExcluirLote, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim, cmdProximo, cmdAnterior,
                       cmdImportar});

    // Captured by value in the lookups below, because they run after this constructor has returned
    // and its locals are gone.
    const QString emp = gSessao().gCodigoEmp;
    registra(txtUnidade, outras::kDicaUnidade, [this] { validaUnidade(); },
             [this] { outras::consultaUnidade(this, txtUnidade); });
    registra(txtIndNatRetencao, QStringLiteral("Selecione o indicador de Natureza da Retenção na Fonte."),
             [this] { validaNatureza(); });
    // QComboBox emits activated for a user's choice but not for a change made by code. Filling the
    // list from a row therefore needs its own call to validaNatureza, as in mostraOperacao.
    connect(txtIndNatRetencao, &QComboBox::activated, this, [this] { validaNatureza(); });
    for (QRadioButton* o : {optJuridica, optFisica}) {
        // setChecked does not emit clicked, so the type has to be applied explicitly here. The
        // separate clicked connection covers the mouse and keyboard.
        registra(o, QStringLiteral("Selecione o tipo."), [this, o] {
            o->setChecked(true);
            escolheTipo(o == optFisica);
        });
        connect(o, &QRadioButton::clicked, this, [this, o] { escolheTipo(o == optFisica); });
    }
    // The lookup offers entries longer than 11 characters once trailing blanks are cut, which
    // leaves out CPFs. The CPF lookup below uses the opposite test, so a stored number of 11
    // digits and three blanks trims to 11 and appears only there.
    registra(txtCGC, QStringLiteral("Informe o CNPJ da Empresa"), [this] { validaCnpj(); },
             [this, emp] {
                 outras::consulta(this, txtCGC, QStringLiteral("Selecione um CNPJ de Participante"),
                                  QStringLiteral("SELECT CNPJCPF as Codigo, RazaoSocial AS Nome FROM QZSCadastroPJPF WHERE "
                                                 "CODIGOEMP = ? AND LENGTH(RTRIM(CNPJCPF)) > 11 ORDER BY CodParticipante"),
                                  {emp});
             });
    registra(txtCPF, QStringLiteral("Informe o CPF do Cliente, Fornecedor, transportador, representante"),
             [this] { validaCpf(); },
             [this, emp] {
                 outras::consulta(this, txtCPF, QStringLiteral("Selecione um CPF de Participante"),
                                  QStringLiteral("SELECT CNPJCPF as Codigo, RazaoSocial AS Nome FROM QZSCadastroPJPF WHERE "
                                                 "CODIGOEMP = ? AND LENGTH(RTRIM(CNPJCPF)) <= 11 ORDER BY CodParticipante"),
                                  {emp});
             });
    // The lookup registered here lists the general codes. The participant's own codes, on F3, are
    // reached through eventFilter.
    registra(txtCodRetencao,
             QStringLiteral("Informe o Código de retenção da receita. F2- Consulta Códigos da Receita. F3- Consulta "
                            "Códigos de retenção do Participante. "),
             [this] { validaCodRetencao(); }, [this] { consultaCodigos(false); });
    registraDataOper(QStringLiteral("Informe a data de retenção do(s) imposto(s). F2 - Consulta o Calendário."));
    registra(txtIndCondDecl, QStringLiteral("Selecione o Indicador da condição da pessoa jurídica declarante."),
             [this] { validaCondDecl(); });
    connect(txtIndCondDecl, &QComboBox::activated, this, [this] { validaCondDecl(); });
    registra(txtOrigem,
             QStringLiteral("Selecione o Indicador da Natureza da Receita. No caso do valor retido/recolhido ser referente "
                            "a receita não cumulativa e cumulativa, informar o indicador 0."),
             [this] { validaNatReceita(); });
    connect(txtOrigem, &QComboBox::activated, this, [this] { validaNatReceita(); });
    registra(txtBCRetencao,
             QStringLiteral("Informe o valor da Base de calculo da retenção ou do recolhimento (sociedade cooperativa)."),
             [this] { validaBase(); });
    registra(txtValorRetencao,
             QStringLiteral("Informe o Valor Total Retido na Fonte / Recolhido (sociedade cooperativa)"),
             [this] { validaTotal(); });
    registra(txtValorPISRet, QStringLiteral("Informe o valor Retido na Fonte – Parcela Referente ao PIS/Pasep."),
             [this] { validaPis(); });
    registra(txtValorCOFINSRet, QStringLiteral("Informe o valor Retido na Fonte – Parcela Referente a COFINS."),
             [this] { validaCofins(); });
    setTabOrder(txtValorCOFINSRet, cmdExcluirLote);
    // No row has been looked up yet, so the window opens with maintenance disabled.
    desabilitaManutencao();
    m_focoAposInclusao = txtDataRetencao;
    concluiConstrucao(900, 560);
}

// F3 on the code field is handled here and consumed by returning true. Everything else must still
// reach the base filter, or its own key and focus handling would stop for this window.
bool frmMovQZSOutRet::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == txtCodRetencao && ev->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(ev)->key() == Qt::Key_F3) {
        consultaCodigos(true);
        return true;
    }
    return JanelaOperacao::eventFilter(obj, ev);
}

// ---- state ------------------------------------------------------------------------------

void frmMovQZSOutRet::desligaRotulos(int aPartirDe) {
    // Same order as the positions in focoRecebido, and the 5 below is this array's length. For
    // example, a start of 3 turns off the code and date labels and leaves unit, nature and
    // participant alone.
    QLabel* rotulos[] = {lblUnidade, lblIndNatRetencao, lblCodParticipante, lblCodRetencao, lblDataRetencao};
    for (int i = aPartirDe; i < 5; ++i) marcaRotulo(rotulos[i], false);
}

// Translates the focused widget into its position in the key. Both type options count as position
// 2, since either one begins the participant part. A field outside the list, such as an amount or
// the CNPJ box, gives -1.
void frmMovQZSOutRet::focoRecebido(QWidget* campo) {
    int indice = QList<QWidget*>{txtUnidade, txtIndNatRetencao, optJuridica, txtCodRetencao, txtDataRetencao}.indexOf(campo);
    if (campo == optFisica) indice = 2;
    entraCampoChave(campo, indice, [this](int i) { desligaRotulos(i); });
}

// Returns the participant in the 14-character form used by the key. A filled CNPJ is taken as it
// is; otherwise the 11 CPF digits get three blanks on the right. With neither filled, the result
// is eleven zeros and three blanks, so callers must validate first.
QString frmMovQZSOutRet::participanteChave() const {
    const QString cnpj = outras::cnpjDoCampo(txtCGC->typedText());
    if (cnpj != kCnpjZero) return cnpj;
    return outras::cpfDoCampo(txtCPF->typedText()).leftJustified(14, QLatin1Char(' '));
}

WithholdingKey frmMovQZSOutRet::chave() const {
    // The values follow the member order of WithholdingKey. The nature is cut to its last two
    // characters after a "00" prefix, so "3" gives "03", "03" stays "03" and an empty code gives
    // "00". A blank withholding code stays an empty string instead of becoming four blanks.
    return {gSessao().gCodigoEmp,
            padTexto(TiraApostrofo(txtUnidade->text()), 8),
            (QStringLiteral("00") + m_natureza).right(2),
            participanteChave(),
            txtCodRetencao->text().trimmed().isEmpty() ? QString() : padTexto(TiraApostrofo(txtCodRetencao->text()), 4),
            outras::dataYmd(DataComSeculo(txtDataRetencao->typedText()))};
}

// Gathers the row to write. The two indicators come from the members set by the last validation,
// not from the lists, so a selection that was never validated would not be seen here.
Withholding frmMovQZSOutRet::retencao() const {
    // Text that cannot be parsed becomes a default Valor without any message; refusing bad amounts
    // is left to the field checks.
    auto n = [](const QLineEdit* e) { return Valor::parse(e->text().trimmed()).value_or(Valor()); };
    Withholding w;
    w.key = chave();
    w.indCondDecl = m_condDecl;
    w.indNatReceita = m_natReceita;
    w.baseCalcRet = n(txtBCRetencao);
    w.valorRetencao = n(txtValorRetencao);
    w.valorPisRet = n(txtValorPISRet);
    w.valorCofinsRet = n(txtValorCOFINSRet);
    return w;
}

void frmMovQZSOutRet::consultaCodigos(bool doParticipante) {
    // Counts as a company only when the CNPJ is filled and the CPF is not. Every other
    // combination, including both empty, uses the PF group. validaCodRetencao applies the same
    // test, so the list offers codes from the group it will accept.
    const bool pj = outras::cnpjDoCampo(txtCGC->typedText()) != kCnpjZero &&
                    outras::cpfDoCampo(txtCPF->typedText()) == kCpfZero;
    if (!doParticipante) {
        outras::consulta(this, txtCodRetencao, QStringLiteral("Selecione um Código de retenção da receita"),
                         QStringLiteral("SELECT Codigo, Descricao AS Nome FROM CODRECFED WHERE TIPO = 'DIRF' AND "
                                        "GRUPO = ? ORDER BY Codigo"),
                         {pj ? QStringLiteral("PJ") : QStringLiteral("PF")});
        return;
    }
    const QString part = participanteChave();
    // The first half finds the code registered for COFINS and the second the one for PIS. UNION
    // ALL keeps duplicates, so the query returns a code used for both twice. Each half has its own
    // placeholders, which is why company and participant are passed two times.
    outras::consulta(this, txtCodRetencao, QStringLiteral("Selecione um Código de Retenção do Participante"),
                     QStringLiteral("SELECT CODRECFED.Codigo as Codigo, CODRECFED.Descricao as Nome FROM CODRECFED, "
                                    "QZSCadastroPJPF WHERE CODRECFED.TIPO = 'DIRF' AND QZSCadastroPJPF.CODIGOEMP = ? "
                                    "AND QZSCadastroPJPF.CNPJCPF = ? AND QZSCadastroPJPF.CodigoRetCOFINS = "
                                    "CODRECFED.Codigo UNION ALL SELECT CODRECFED.Codigo as Codigo, CODRECFED.Descricao "
                                    "as Nome FROM CODRECFED, QZSCadastroPJPF WHERE CODRECFED.TIPO = 'DIRF' AND "
                                    "QZSCadastroPJPF.CODIGOEMP = ? AND QZSCadastroPJPF.CNPJCPF = ? AND "
                                    "QZSCadastroPJPF.CodigoRetPIS = CODRECFED.Codigo ORDER BY 1"),
                     {gSessao().gCodigoEmp, part, gSessao().gCodigoEmp, part});
}

// ---- field validation -------------------------------------------------------------------

bool frmMovQZSOutRet::validaUnidade() {
    // The label is marked only after the unit is accepted, so a lit label means this part of the
    // key was checked.
    if (!validaUnidadeEm(txtUnidade, lblDescUnidade, txtIndNatRetencao)) return false;
    marcaRotulo(lblUnidade, true);
    return true;
}

bool frmMovQZSOutRet::validaNatureza() {
    // The check is evaluated as an argument, so m_natureza has been handed to it before
    // validaEscolha judges the resulting message.
    return validaEscolha(txtIndNatRetencao, outras::checaNaturezaRetencao(listTextToCheck(txtIndNatRetencao), &m_natureza),
                         lblIndNatRetencao, optJuridica);
}

// Keeps at most one of the two numbers filled: the box not chosen is reset to zeros and disabled.
// This matters because participanteChave prefers the CNPJ, and an old one left behind would hide a
// CPF. The chosen box is enabled before the focus moves, since a disabled widget cannot take it.
void frmMovQZSOutRet::escolheTipo(bool fisica) {
    lblDescricaoParticipante->clear();
    if (fisica) {
        txtCGC->setTypedText(kCnpjZero);
        txtCGC->setEnabled(false);
        txtCPF->setEnabled(true);
    } else {
        txtCPF->setTypedText(kCpfZero);
        txtCPF->setEnabled(false);
        txtCGC->setEnabled(true);
    }
    // An arrow's step, which clicks too, leaves the focus in the group.
    if (!optionStepping()) avanca(fisica ? txtCPF : txtCGC);
}

// Shared end of the CNPJ and CPF checks: finds the participant of the session's company and shows
// name and code. The number must arrive in its stored form, which for a CPF includes the padding.
// A database error and a missing row both return false, but only the latter shows the caller's
// message.
bool frmMovQZSOutRet::leParticipante(MaskedEdit* campo, const QString& cnpjcpf, const QString& ausente) {
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(
            QStringLiteral("SELECT RAZAOSOCIAL, CODPARTICIPANTE, PAIS FROM QZSCadastroPJPF WHERE CODIGOEMP = ? AND "
                           "CNPJCPF = ?"),
            {gSessao().gCodigoEmp, cnpjcpf});
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    // A disabled box cannot receive the focus, so null is passed in its place; this can happen
    // when validation is started for the type not selected.
    if (!r) return recusa(campo->isEnabled() ? campo : nullptr, ausente, MsgIcon::Warning);
    m_codParticipante = r->value(1).toString();
    m_pais = r->value(2).toString().trimmed();
    lblDescricaoParticipante->setText(r->value(0).toString().trimmed() + QStringLiteral(" - ") +
                                      m_codParticipante.trimmed());
    marcaRotulo(lblCodParticipante, true);
    // Goes straight to the withholding code, passing over the other number's box.
    avanca(txtCodRetencao);
    return true;
}

// Clears the previous participant before anything can fail, so a refused number never keeps the
// old name on screen. All zeros are accepted and only move on to the CPF box if it is enabled; the
// demand for one filled number is made in validaTudo.
bool frmMovQZSOutRet::validaCnpj() {
    lblDescricaoParticipante->clear();
    m_codParticipante.clear();
    // A default for the paths that find no row; leParticipante replaces it with the registered
    // country.
    m_pais = QStringLiteral("BR");
    const QString v = outras::cnpjDoCampo(txtCGC->typedText());
    txtCGC->setTypedText(v);
    if (const QString m = outras::checaCnpj(v); !m.isEmpty())
        return recusa(txtCGC->isEnabled() ? txtCGC : nullptr, m, MsgIcon::Warning);
    if (v == kCnpjZero) {
        if (txtCPF->isEnabled()) avanca(txtCPF);
        return true;
    }
    return leParticipante(txtCGC, v, QStringLiteral("CNPJ não cadastrado, verifique e corrija."));
}

bool frmMovQZSOutRet::validaCpf() {
    lblDescricaoParticipante->clear();
    m_codParticipante.clear();
    m_pais = QStringLiteral("BR");
    QString v = outras::cpfDoCampo(txtCPF->typedText());
    // A filled CNPJ takes precedence: the CPF is reset to zeros and its digits are not checked at
    // all.
    if (outras::cnpjDoCampo(txtCGC->typedText()) != kCnpjZero) {
        txtCPF->setTypedText(kCpfZero);
        avanca(txtCodRetencao);
        return true;
    }
    txtCPF->setTypedText(v);
    if (const QString m = outras::checaCpf(v); !m.isEmpty())
        return recusa(txtCPF->isEnabled() ? txtCPF : nullptr, m, MsgIcon::Warning);
    if (v == kCpfZero) {
        if (txtCGC->isEnabled()) avanca(txtCGC);
        return true;
    }
    // Three blanks bring the 11 digits to 14, the same form participanteChave builds, so the
    // lookup and the key name the same participant.
    return leParticipante(txtCPF, v + QStringLiteral("   "), QStringLiteral("CPF não cadastrado, verifique e corrija."));
}

// The code is optional: a blank field returns true with no lookup, no lit label and no focus move.
// A filled one is fitted to four characters and must exist in the group for the participant's
// type, so the numbers have to be settled before this runs.
bool frmMovQZSOutRet::validaCodRetencao() {
    lblDescCodRetencao->clear();
    if (txtCodRetencao->text().trimmed().isEmpty()) {
        txtCodRetencao->clear();
        return true;
    }
    txtCodRetencao->setText(padTexto(TiraApostrofo(txtCodRetencao->text()), 4));
    const bool pj = outras::cnpjDoCampo(txtCGC->typedText()) != kCnpjZero &&
                    outras::cpfDoCampo(txtCPF->typedText()) == kCpfZero;
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(QStringLiteral("SELECT DESCRICAO FROM CODRECFED WHERE TIPO = 'DIRF' AND GRUPO = ? AND "
                                               "CODIGO = ?"),
                                {pj ? QStringLiteral("PJ") : QStringLiteral("PF"), txtCodRetencao->text()});
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    if (!r)
        return recusa(txtCodRetencao, QStringLiteral("Código de retenção da receita não cadastrado. Verifique e corrija"),
                      MsgIcon::Warning);
    lblDescCodRetencao->setText(r->value(0).toString().trimmed());
    marcaRotulo(lblCodRetencao, true);
    avanca(txtDataRetencao);
    return true;
}

// The date is the last part of the key, so the search for an existing row waits until it has been
// accepted. If the search returns false the label stays unlit and the focus does not move on.
bool frmMovQZSOutRet::validaDataRetencao() {
    if (!validaData(txtDataRetencao, QStringLiteral("Informe a data da operação."))) return false;
    if (!procuraOperacao()) return false;
    marcaRotulo(lblDataRetencao, true);
    avanca(txtIndCondDecl);
    return true;
}

// Null stands in for the label because this field is not part of the key and has no label to
// light.
bool frmMovQZSOutRet::validaCondDecl() {
    return validaEscolha(txtIndCondDecl, outras::checaIndicador01(listTextToCheck(txtIndCondDecl), &m_condDecl), nullptr,
                         txtOrigem);
}

bool frmMovQZSOutRet::validaNatReceita() {
    return validaEscolha(txtOrigem, outras::checaIndicador01(listTextToCheck(txtOrigem), &m_natReceita), nullptr,
                         txtBCRetencao);
}

// The base is checked with 4, the other amounts with 2, matching the decimals mostraOperacao uses
// to display them.
bool frmMovQZSOutRet::validaBase() { return checkAmountAndMoveOn(txtBCRetencao, txtValorRetencao, 4); }

// The total has a rule of its own in checaValorTotal, so it does not use the shared amount check.
// On success the text is rewritten with two decimals before the focus moves.
bool frmMovQZSOutRet::validaTotal() {
    Valor v;
    if (const QString m = outras::checaValorTotal(txtValorRetencao->text(), &v); !m.isEmpty())
        return recusa(txtValorRetencao, m, MsgIcon::None);
    txtValorRetencao->setText(v.toDisplay(2));
    avanca(txtValorPISRet);
    return true;
}

bool frmMovQZSOutRet::validaPis() { return checkAmountAndMoveOn(txtValorPISRet, txtValorCOFINSRet, 2); }

bool frmMovQZSOutRet::validaCofins() {
    // This is the last field, so no next one is given; the focus goes to the first enabled button
    // of the three listed below.
    if (!checkAmountAndMoveOn(txtValorCOFINSRet, nullptr, 2)) return false;
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

// Runs the checks in screen order and stops at the first refusal. Going through the same methods
// as the fields also refreshes m_natureza, m_condDecl and m_natReceita, which the write reads
// afterwards.
bool frmMovQZSOutRet::validaTudo() {
    if (!emValidacao([this] { return validaUnidade(); }) || !emValidacao([this] { return validaNatureza(); }))
        return false;
    // The source is checked before every write, whatever country the last participant shown
    // had: one of CNPJ and CPF, with right check digits, of a registered participant.
    const QString cnpj = outras::cnpjDoCampo(txtCGC->typedText()), cpf = outras::cpfDoCampo(txtCPF->typedText());
    if (const QString m = outras::checaFonteRetencao(cnpj, cpf); !m.isEmpty()) {
        // Chooses the box to correct. With the CNPJ at zeros and a CPF typed, the fault lies in
        // the CPF; in the other cases, including both empty, the focus goes to the CNPJ, provided
        // that box is enabled.
        const bool cpfErrado = cnpj == kCnpjZero && cpf != kCpfZero;
        QWidget* foco = cpfErrado ? static_cast<QWidget*>(txtCPF) : static_cast<QWidget*>(txtCGC);
        return recusa(foco->isEnabled() ? foco : nullptr, m, MsgIcon::Warning);
    }
    // Only the filled number is checked against the register; the other one is known to be zeros
    // once checaFonteRetencao has passed.
    if (!emValidacao([this, cnpj] { return cnpj != kCnpjZero ? validaCnpj() : validaCpf(); })) return false;
    // The order matters: the code check depends on the participant settled above, and the date
    // check searches with the complete key.
    for (auto f : {&frmMovQZSOutRet::validaCodRetencao, &frmMovQZSOutRet::validaDataRetencao,
                   &frmMovQZSOutRet::validaCondDecl, &frmMovQZSOutRet::validaNatReceita, &frmMovQZSOutRet::validaBase,
                   &frmMovQZSOutRet::validaTotal, &frmMovQZSOutRet::validaPis, &frmMovQZSOutRet::validaCofins})
        if (!emValidacao([this, f] { return (this->*f)(); })) return false;
    return true;
}

// ---- rows -------------------------------------------------------------------------------

void frmMovQZSOutRet::mostraOperacao(const QSqlRecord& r) {
    auto t = [&r](const char* c) { return r.value(QLatin1String(c)).toString(); };
    auto v = [&r](const char* c) { return Valor::fromVariant(r.value(QLatin1String(c))); };
    // The validators called inside run under mode "V", as part of showing a row and not of typing
    // one.
    comModo(QStringLiteral("V"), [&] {
        txtUnidade->setText(t("CODIGOUNIDADE"));
        if (outras::selecionaCodigo(txtIndNatRetencao, t("INDNATRETENCAO"))) validaNatureza();
        // Set again from the row after validation, so the stored code is kept even when the list
        // has no matching entry. The two indicators further down are treated the same way.
        m_natureza = t("INDNATRETENCAO");
        const QString part = t("CNPJPARTICIPANTE");
        // The trimmed length tells the types apart: 11 digits plus three blanks trims to 11 and is
        // a CPF, while 14 digits is a CNPJ.
        if (part.trimmed().size() <= 11) {
            optFisica->setChecked(true);
            // Called by hand because setChecked does not emit clicked. It also zeroes the number
            // of the previous row's type, which would otherwise enter the key.
            escolheTipo(true);
            txtCPF->setTypedText(part.left(11));
        } else {
            optJuridica->setChecked(true);
            escolheTipo(false);
            txtCGC->setTypedText(part.left(14));
        }
        txtCodRetencao->setText(t("CODIGORETENCAO"));
        txtDataRetencao->setTypedText(outras::dataDdmmyyyy(t("DATARETENCAO")));
        if (outras::selecionaCodigo(txtIndCondDecl, t("INDCONDDECL"))) validaCondDecl();
        if (outras::selecionaCodigo(txtOrigem, t("INDNATRECEITA"))) validaNatReceita();
        m_condDecl = t("INDCONDDECL");
        m_natReceita = t("INDNATRECEITA");
        txtBCRetencao->setText(v("BASECALCRET").toDisplay(4));
        txtValorRetencao->setText(v("VALORRETENCAO").toDisplay(2));
        txtValorPISRet->setText(v("VALORPISRET").toDisplay(2));
        txtValorCOFINSRet->setText(v("VALORCOFINSRET").toDisplay(2));
        // These checks fill in the descriptions. The participant goes before the code, whose group
        // depends on it, and validaDataRetencao is left out because it would call procuraOperacao
        // for a row already in hand.
        validaUnidade();
        if (outras::cpfDoCampo(txtCPF->typedText()) != kCpfZero) validaCpf();
        else validaCnpj();
        validaCodRetencao();
    });
}

// ---- the table ----------------------------------------------------------------------------

QVariantList frmMovQZSOutRet::chaveNaTela() const { return chave().params(); }

// Uses the same params() as chaveNaTela, so a row's key and the screen's key list their values in
// the same order.
QVariantList frmMovQZSOutRet::chaveDe(const QSqlRecord& r) const { return WithholdingKey::from(r).params(); }

std::optional<QSqlRecord> frmMovQZSOutRet::leOperacao() const {
    return OtherOperationGateway(gBancoDados()).readWithholding(chave());
}

const DocumentTable& frmMovQZSOutRet::tabelaOperacao() const { return outras::retencoes(); }

// Reads fields and members as they stand, so validaTudo has to succeed before these values are
// written.
QVariantList frmMovQZSOutRet::valoresOperacao() const { return retencao().values(); }

// Empties the texts and descriptions and returns the amounts to "0". The lists, the type options,
// the enabled state of the two number boxes and the codes held in members are not touched here.
void frmMovQZSOutRet::limpaCampos() {
    desligaRotulos(0);
    for (QLineEdit* e : {txtUnidade, txtCodRetencao}) e->clear();
    txtCGC->setTypedText(QString());
    txtCPF->setTypedText(QString());
    txtDataRetencao->setTypedText(QString());
    for (QLabel* l : {lblDescUnidade, lblDescricaoParticipante, lblDescCodRetencao}) l->clear();
    for (QLineEdit* e : {txtBCRetencao, txtValorRetencao, txtValorPISRet, txtValorCOFINSRet})
        e->setText(QStringLiteral("0"));
}

// Browsing may start from fields that were never validated. The unit and code are therefore fitted
// to their key widths, and the nature is taken directly from the list, without the checks and
// messages of validaNatureza.
void frmMovQZSOutRet::preparaNavegacao() {
    txtUnidade->setText(padTexto(TiraApostrofo(txtUnidade->text()), 8));
    txtCodRetencao->setText(padTexto(TiraApostrofo(txtCodRetencao->text()), 4));
    m_natureza = listCode(txtIndNatRetencao);
}

// Starts from the screen's key but lets incomplete parts stand as low values. An empty nature
// becomes two blanks where chave() would give "00", the code keeps its blanks, and a missing date
// becomes eight zeros, which sorts before any real yyyymmdd date.
std::optional<QSqlRecord> frmMovQZSOutRet::vizinha(bool proximo) const {
    WithholdingKey k = chave();
    k.indNatRetencao = listCode(txtIndNatRetencao).leftJustified(2, QLatin1Char(' '));
    k.codigoRetencao = txtCodRetencao->text();
    if (k.dataRetencao.isEmpty()) k.dataRetencao = QStringLiteral("00000000");
    return OtherOperationGateway(gBancoDados()).browseWithholding(k, proximo);
}

void frmMovQZSOutRet::semOperacao(bool proximo) {
    // An empty register: the far end of the key stays in the fields.
    const QChar f = proximo ? QLatin1Char(' ') : QLatin1Char('Z');
    // Next leaves blanks and Previous leaves Z, at the key widths of 8 for the unit and 4 for the
    // code.
    txtUnidade->setText(QString(8, f));
    txtCodRetencao->setText(QString(4, f));
}

// ---- sub-windows ------------------------------------------------------------------------

QWidget* frmMovQZSOutRet::novaImportacao() { return new frmMovQZSOutRetIer; }

// Created without a parent, so no Qt parent will delete it; the caller takes charge of the window.
QWidget* frmMovQZSOutRet::novaExclusaoLote() { return new frmMovQZSOutRetExl; }

}  // namespace vexqz
