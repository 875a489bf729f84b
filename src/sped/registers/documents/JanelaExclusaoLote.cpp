/*
 * Builds the batch-delete window from a Config and runs its checks, its clearing and its delete.
 * The constructor creates the fields, gives them their starting ranges and ties them to their
 * validation and F2 lookup; fields the Config leaves out stay null, and the later methods test
 * those pointers rather than the Config. A delete goes from exclui through executaExclusaoLote to
 * validaTudo, and only when that passes to the register's excluiSelecao. limpa must restore the
 * same starting values the constructor sets, so the two have to be changed together.
 */
#include "frame/FieldControls.h"
#include "sped/registers/documents/JanelaExclusaoLote.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/ErrorReport.h"
#include "common/WaitCursor.h"
#include "platform/MaskedEdit.h"
#include "tools/frmCalendar.h"
#include "tools/Consulta.h"

namespace vexqz::docs {

namespace {
// Upper ends of the number, model and participant ranges, written by both the constructor and
// limpa while the lower ends are left empty. Their lengths match the fields: nine digits for the
// default larguraNumero, two letters for the model, fourteen for the participant.
const QString kNumeroFinal = QStringLiteral("999999999");
const QString kModeloFinal = QStringLiteral("ZZ");
const QString kParticipanteFinal = QStringLiteral("ZZZZZZZZZZZZZZ");
const QString kUmaOpcao = QStringLiteral("Pelo menos uma das opções deverá ser selecionada, verifique e corrija");
}  // namespace

// config is moved into m_cfg before the body starts, so everything below has to read m_cfg. The
// widgets and layouts created here belong to the window through Qt parenting and are not deleted
// by hand.
JanelaExclusaoLote::JanelaExclusaoLote(Config config, QWidget* parent) : FormWindow(parent), m_cfg(std::move(config)) {
    setObjectName(m_cfg.nome);
    setWindowTitle(CaptionJanela(m_cfg.titulo));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    // largura goes to novoCampo, while colunas only sets the shown width, with two columns to
    // spare; a register can therefore show fewer characters than the field is created for.
    auto campo = [this](const QString& nome, int largura, int colunas) {
        QLineEdit* e = novoCampo(nome, largura);
        e->setMinimumWidth(lineEditWidth(e, colunas + 2));
        return e;
    };
    // The object names follow datasExclusivas alone: OptConsulta0 and OptConsulta1 when one date
    // excludes the other, chkConsulta0 and chkConsulta1 when both may be ticked.
    const QString prefixoDatas = m_cfg.datasExclusivas ? QStringLiteral("OptConsulta") : QStringLiteral("chkConsulta");
    txtUnidade = campo(QStringLiteral("txtUnidade"), 8, 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    chkEmissao = new QCheckBox(QStringLiteral("Emissão"), this);
    chkEmissao->setObjectName(prefixoDatas + QLatin1Char('0'));
    chkSegundaData = new QCheckBox(m_cfg.opcaoData, this);
    chkSegundaData->setObjectName(prefixoDatas + QLatin1Char('1'));
    if (m_cfg.datasExclusivas) {
        auto* grupo = new QButtonGroup(this);
        grupo->addButton(chkEmissao);
        grupo->addButton(chkSegundaData);
        grupo->setExclusive(true);
    }
    // The second date is ticked before Emissão on purpose. In an exclusive group, ticking Emissão
    // afterwards unticks the second date, so emissaoMarcada = true ends with Emissão alone and
    // false with the second date alone. Without the group, true leaves both ticked. In the reverse
    // order an exclusive window would start on the second date whatever the Config says.
    chkSegundaData->setChecked(true);
    chkEmissao->setChecked(m_cfg.emissaoMarcada);
    lblData = novoRotulo(QStringLiteral("lblData"), QStringLiteral("Data"));
    txtInicial = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtInicial->setObjectName(QStringLiteral("txtInicial"));
    txtFinal = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));
    QGroupBox* tipo = nullptr;
    // Without tipoNota the frame and both note boxes stay null. The two boxes are created together
    // or not at all, so testing chkNFEntrada is enough to use chkNFSaida as well.
    if (m_cfg.tipoNota) {
        tipo = new QGroupBox(QStringLiteral("Tipo NF"), this);
        auto* tipoL = new QHBoxLayout(tipo);
        auto caixa = [tipo, tipoL](const QString& texto, const QString& nome) {
            auto* c = new QCheckBox(texto, tipo);
            c->setObjectName(nome);
            c->setChecked(true);
            tipoL->addWidget(c);
            return c;
        };
        // The boxes enter the row layout as they are created, so the order of creation is the
        // order shown; just one of the two chkNFSaida lines runs.
        if (m_cfg.propriaPrimeiro) chkNFSaida = caixa(QStringLiteral("Própria"), QStringLiteral("chkNFSaida"));
        chkNFEntrada = caixa(QStringLiteral("Terceiro"), QStringLiteral("chkNFEntrada"));
        if (!m_cfg.propriaPrimeiro) chkNFSaida = caixa(QStringLiteral("Própria"), QStringLiteral("chkNFSaida"));
    }
    txtCodigoInicial = campo(QStringLiteral("txtCodigoInicial"), m_cfg.larguraNumero, m_cfg.colunasNumero);
    txtCodigoFinal = campo(QStringLiteral("txtCodigoFinal"), m_cfg.larguraNumero, m_cfg.colunasNumero);
    if (m_cfg.modelo) {
        txtCodigoSecInicial = campo(QStringLiteral("txtCodigoSecInicial"), 2, m_cfg.colunasModelo);
        txtCodigoSecFinal = campo(QStringLiteral("txtCodigoSecFinal"), 2, m_cfg.colunasModelo);
        txtCodigoSecFinal->setText(kModeloFinal);
    }
    txtCodigoTerInicial = campo(QStringLiteral("txtCodigoTerInicial"), 14, 14);
    txtCodigoTerFinal = campo(QStringLiteral("txtCodigoTerFinal"), 14, 14);
    txtCodigoFinal->setText(kNumeroFinal);
    txtCodigoTerFinal->setText(kParticipanteFinal);
    chkCancelado = new QCheckBox(QStringLiteral("Doc. Cancelados"), this);
    chkCancelado->setObjectName(QStringLiteral("chkCancelado"));

    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    g->addWidget(txtUnidade, 0, 1);
    g->addWidget(lblDescUnidade, 0, 2, 1, 3);
    if (m_cfg.datasEmMoldura) {
        auto* datas = new QGroupBox(this);
        datas->setObjectName(QStringLiteral("Frame1"));
        auto* datasL = new QHBoxLayout(datas);
        datasL->setContentsMargins(6, 2, 6, 2);
        datasL->addWidget(chkEmissao);
        datasL->addWidget(chkSegundaData);
        g->addWidget(datas, 1, 1, 1, 2);
    } else {
        g->addWidget(chkEmissao, 1, 1);
        g->addWidget(chkSegundaData, 1, 2);
    }
    g->addWidget(lblData, 2, 0);
    g->addWidget(txtInicial, 2, 1);
    g->addWidget(txtFinal, 2, 2);
    // The note frame spans rows 1 and 2 in columns 3 and 4, beside both the date options and the
    // date fields.
    if (tipo) g->addWidget(tipo, 1, 3, 2, 2);
    g->addWidget(novoRotulo(QStringLiteral("lblNumero"), QStringLiteral("Número")), 3, 0);
    g->addWidget(txtCodigoInicial, 3, 1);
    g->addWidget(txtCodigoFinal, 3, 2);
    // Next free grid row: the participant range lands on row 5 when the model range is shown and
    // on row 4 when it is not.
    int linha = 4;
    if (m_cfg.modelo) {
        g->addWidget(novoRotulo(QStringLiteral("lblModelo"), QStringLiteral("Mod.")), linha, 0);
        g->addWidget(txtCodigoSecInicial, linha, 1, Qt::AlignLeft);
        g->addWidget(txtCodigoSecFinal, linha, 2, Qt::AlignLeft);
        ++linha;
    }
    g->addWidget(novoRotulo(QStringLiteral("lblParticipante"), QStringLiteral("Cod. Participante")), linha, 0);
    g->addWidget(txtCodigoTerInicial, linha, 1);
    g->addWidget(txtCodigoTerFinal, linha, 2);
    g->addWidget(chkCancelado, linha, 3, 1, 2);
    g->setColumnStretch(4, 1);
    raiz->addStretch(1);
    cmdExcluir = novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    barraBotoes(raiz, {cmdExcluir, cmdLimpar, cmdFim});

    const QString emp = gSessao().gCodigoEmp;
    // Returns a closure that opens the lookup later, when F2 is pressed. Field, title, SQL and
    // parameters are captured by value because the constructor's locals are gone by then. The
    // company code in the parameters is therefore the one in the session when the window was
    // built.
    auto consulta = [this](QLineEdit* c, const QString& titulo, const QString& sql, const QVariantList& p) {
        return [this, c, titulo, sql, p] { consultaCodigo(this, c, titulo, sql, p); };
    };
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             consulta(txtUnidade, QStringLiteral("Selecione uma Unidade"),
                      QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"), {emp}));
    registra(chkEmissao, m_cfg.dicaEmissao, [this] { validaTipoData(); });
    registra(chkSegundaData, m_cfg.dicaOpcaoData, [this] { validaTipoData(); });
    // clicked fires on the user's action but not on setChecked. That keeps the ticks made by code
    // from running the rule, and it is why the constructor and limpa call validaTipoData
    // themselves.
    connect(chkEmissao, &QCheckBox::clicked, this, [this] { validaTipoData(); });
    connect(chkSegundaData, &QCheckBox::clicked, this, [this] { validaTipoData(); });
    registra(txtInicial, QStringLiteral("Informe a data inicial. F2 - Consulta o Calendário."), [this] { validaInicial(); },
             [this] {
                 abreCalendarioDoCampo(txtInicial, false);
                 txtInicial->setFocus();
             });
    registra(txtFinal, QStringLiteral("Informe a data final. F2 - Consulta o Calendário."), [this] { validaFinal(); },
             [this] {
                 abreCalendarioDoCampo(txtFinal, false);
                 txtFinal->setFocus();
             });
    // The columns are renamed so that this lookup yields Codigo and Nome, like the unit and model
    // ones.
    const QString sqlPart = QStringLiteral("SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZSCadastroPJPF "
                                           "WHERE CODIGOEMP = ? ORDER BY CodParticipante");
    registra(txtCodigoInicial, QStringLiteral("Informe o Número da Nota Fiscal Inicial."),
             [this] { avanca(txtCodigoFinal); });
    // The next field is chosen when the check runs: the first model field if the window has one,
    // otherwise the first participant field.
    registra(txtCodigoFinal, QStringLiteral("Informe o Número da Nota Fiscal Final."),
             [this] { avanca(txtCodigoSecInicial ? txtCodigoSecInicial : txtCodigoTerInicial); });
    if (m_cfg.modelo) {
        const QString sqlModelo = QStringLiteral("SELECT DISTINCT Codigo, Descricao as Nome FROM QZCodDocF ORDER BY 1");
        registra(txtCodigoSecInicial,
                 QStringLiteral("Informe o Código do Documento Inicial, F2 - Consulta Modelos de Documentos cadastrados."),
                 [this] { avanca(txtCodigoSecFinal); },
                 consulta(txtCodigoSecInicial, QStringLiteral("Selecione um Modelo de Documento"), sqlModelo, {}));
        registra(txtCodigoSecFinal,
                 QStringLiteral("Informe o Código do Documento Final, F2 - Modelos de Documentos cadastrados."),
                 [this] { avanca(txtCodigoTerInicial); },
                 consulta(txtCodigoSecFinal, QStringLiteral("Selecione um Modelo de Documento"), sqlModelo, {}));
    }
    registra(txtCodigoTerInicial,
             QStringLiteral("Informe o Código do Participante Inicial, F2 - Consulta Códigos de Participantes."),
             [this] { avanca(txtCodigoTerFinal); },
             consulta(txtCodigoTerInicial, QStringLiteral("Selecione um Código do Participante"), sqlPart, {emp}));
    registra(txtCodigoTerFinal,
             QStringLiteral("Informe o Código do Participante Final, F2 - Consulta Códigos de Participantes."),
             [this] { avancaPrimeiroHabilitado({cmdExcluir}); },
             consulta(txtCodigoTerFinal, QStringLiteral("Selecione um Código do Participante"), sqlPart, {emp}));
    registraBotao(cmdExcluir, m_cfg.dicaExcluir);
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    // A date typed without its century has six characters, such as 310124. It is passed through
    // DataComSeculo and written back when editing ends; any other length is left as typed.
    for (MaskedEdit* d : {txtInicial, txtFinal})
        connect(d, &QLineEdit::editingFinished, this, [d] {
            const QString t = d->typedText();
            if (t.size() == 6) d->setTypedText(DataComSeculo(t));
        });
    // Brings the date label and the locking of the note boxes into line with the starting ticks,
    // which fired no clicked signal. With tipoDataAoAbrir off, the label stays "Data" until the
    // rule first runs.
    if (m_cfg.tipoDataAoAbrir) emValidacao([this] { return validaTipoData(); });
    resize(m_cfg.tamanho);
}

// A unit is proposed only when the focus reaches the unit field; for the other fields nothing
// happens.
void JanelaExclusaoLote::focoRecebido(QWidget* campo) {
    if (campo == txtUnidade) proposeFirstUnit(txtUnidade);
}

bool JanelaExclusaoLote::validaUnidade() { return validaUnidadeEm(txtUnidade, lblDescUnidade, txtInicial); }

bool JanelaExclusaoLote::validaInicial() {
    if (!validaData(txtInicial, QStringLiteral("Informe a data inicial."))) return false;
    avanca(txtFinal);
    return true;
}

// Checks the two dates as a pair, so an initial date changed after its own check is looked at
// again here.
bool JanelaExclusaoLote::validaFinal() {
    if (!validaPeriodo(txtInicial, txtFinal, QStringLiteral("Informe a data inicial."),
                       QStringLiteral("Informe a data final.")))
        return false;
    avanca(txtCodigoInicial);
    return true;
}

// Applies the date choice to the rest of the window, then refuses it if neither date is ticked. On
// refusal the label keeps its former text, but the note boxes have already been enabled again.
bool JanelaExclusaoLote::validaTipoData() {
    const bool e = chkEmissao->isChecked(), x = chkSegundaData->isChecked();
    // When one of the two dates is unticked the note boxes can be changed again, but they stay
    // ticked; the choice made before they were locked is not brought back.
    if (m_cfg.ambasFixamTipo && chkNFEntrada) {
        // Both dates read each kind by its own date: every kind is selected.
        if (e && x) {
            chkNFEntrada->setChecked(true);
            chkNFSaida->setChecked(true);
        }
        chkNFEntrada->setEnabled(!(e && x));
        chkNFSaida->setEnabled(!(e && x));
    }
    if (!e && !x) return recusa(chkEmissao, kUmaOpcao, MsgIcon::Warning);
    // Both dates give the neutral "Data", Emissão alone "Data de Emissão", and the second date
    // alone the register's own caption.
    lblData->setText(e && x ? QStringLiteral("Data") : e ? QStringLiteral("Data de Emissão") : m_cfg.rotuloOpcaoData);
    return true;
}

// Runs the checks in a fixed order and stops at the first refusal, so the user gets one message at
// a time. preparaFaixas comes first because it may rewrite the range fields; verificaFaixas comes
// last and can count on the unit, the dates and the options having passed.
bool JanelaExclusaoLote::validaTudo() {
    preparaFaixas();
    if (!emValidacao([this] { return validaUnidade(); }) || !emValidacao([this] { return validaInicial(); }) ||
        !emValidacao([this] { return validaFinal(); }))
        return false;
    if (m_cfg.tipoDataAntesDoTipoNota && !emValidacao([this] { return validaTipoData(); })) return false;
    // Where the window has note boxes, at least one must be ticked. tipoDataAntesDoTipoNota puts
    // the date rule before or after this check; it runs once either way, and the setting decides
    // which message comes first when both would refuse. Running the date rule first can also tick
    // both boxes, when both dates are chosen.
    if (chkNFEntrada && !chkNFEntrada->isChecked() && !chkNFSaida->isChecked())
        return recusa(chkNFEntrada, kUmaOpcao, MsgIcon::Warning);
    if (!m_cfg.tipoDataAntesDoTipoNota && !emValidacao([this] { return validaTipoData(); })) return false;
    return verificaFaixas();
}

// Lets verificaFaixas return the outcome of a range check directly: an empty message means
// accepted. "modelo" in a window without model fields, like any name other than "numero", puts the
// focus on the participant field.
bool JanelaExclusaoLote::recusaFaixa(const QString& mensagem, const QString& campo) {
    if (mensagem.isEmpty()) return true;
    QLineEdit* foco = campo == QLatin1String("numero")                         ? txtCodigoInicial
                      : campo == QLatin1String("modelo") && txtCodigoSecInicial ? txtCodigoSecInicial
                                                                               : txtCodigoTerInicial;
    return recusa(foco, mensagem, MsgIcon::Warning);
}

// Turns 31012024 into 20240131, a form whose text order is also date order. Input that is not
// eight characters long, an empty date included, comes back unchanged.
QString JanelaExclusaoLote::anoMesDia(const QString& d) {
    return d.size() == 8 ? d.mid(4, 4) + d.mid(2, 2) + d.left(2) : d;
}

// valida runs before the hourglass and outside the try, so its messages appear under the normal
// cursor. When it refuses, foco is not touched and the focus stays where the check left it.
void executaExclusaoLote(QPushButton* excluir, QPushButton* limpar, QPushButton* fim, QWidget* foco,
                         const std::function<bool()>& valida, const std::function<void()>& exclui) {
    limpar->setEnabled(false);
    fim->setEnabled(false);
    if (valida()) {
        WaitCursor ampulheta;
        excluir->setEnabled(false);
        try {
            exclui();
        } catch (const DatabaseError& e) {
            // The pause lasts for the catch block only, so the hourglass is suspended while the
            // error is shown. The report gets no parent window because none is passed to this
            // function.
            WaitCursor::Pause pausa;
            reportDatabaseError(nullptr, e, kKeyErrorsGoOn);
        }
        // Reached after a finished delete and after a reported database error alike, so the user
        // can correct the selection and try again.
        excluir->setEnabled(true);
        foco->setFocus();
    }
    limpar->setEnabled(true);
    fim->setEnabled(true);
}

void JanelaExclusaoLote::exclui() {
    // Counted, asked, then each document with every row under it in its own transaction.
    executaExclusaoLote(cmdExcluir, cmdLimpar, cmdFim, txtInicial, [this] { return validaTudo(); },
                        [this] { excluiSelecao(); });
}

// Returns the window to its starting values but keeps the unit and its description, so another
// range of the same unit can be typed at once. "Doc. Cancelados" also keeps its tick unless the
// Config asks otherwise.
void JanelaExclusaoLote::limpa() {
    cmdExcluir->setEnabled(false);
    // Same order as in the constructor, for the same reason: in an exclusive group the last box
    // ticked wins.
    chkSegundaData->setChecked(true);
    chkEmissao->setChecked(m_cfg.emissaoMarcada);
    if (chkNFEntrada) {
        chkNFEntrada->setChecked(true);
        chkNFSaida->setChecked(true);
    }
    if (m_cfg.limpaCancelados) chkCancelado->setChecked(false);
    // Needed because setChecked fires no clicked signal; it renews the date label and locks or
    // frees the note boxes after they were ticked above.
    emValidacao([this] { return validaTipoData(); });
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    txtCodigoInicial->clear();
    txtCodigoFinal->setText(kNumeroFinal);
    if (txtCodigoSecInicial) {
        txtCodigoSecInicial->clear();
        txtCodigoSecFinal->setText(kModeloFinal);
    }
    txtCodigoTerInicial->clear();
    txtCodigoTerFinal->setText(kParticipanteFinal);
    cmdExcluir->setEnabled(true);
    txtInicial->setFocus();
}

}  // namespace vexqz::docs
