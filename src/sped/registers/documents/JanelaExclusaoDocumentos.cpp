#include "sped/registers/documents/JanelaExclusaoDocumentos.h"

#include <QApplication>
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
#include "common/Texto.h"
#include "platform/MaskedEdit.h"
#include "tools/frmCalendar.h"
#include "tools/frmGridAll.h"

namespace vexqz::docs {

JanelaExclusaoDocumentos::JanelaExclusaoDocumentos(const Modulo& modulo, const QString& nome, const QString& titulo,
                                                   const QString& dicaExcluir, QWidget* parent)
    : JanelaNfp(parent), m_modulo(modulo) {
    setObjectName(nome);
    setWindowTitle(CaptionJanela(titulo));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    auto campo = [this](const QString& n, int largura) {
        QLineEdit* e = novoCampo(n, largura);
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * (largura + 2) + 8);
        return e;
    };
    txtUnidade = campo(QStringLiteral("txtUnidade"), 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    chkEmissao = new QCheckBox(QStringLiteral("Emissão"), this);
    chkEmissao->setObjectName(QStringLiteral("OptConsulta0"));
    chkEntrada = new QCheckBox(modulo.tipoNota ? QStringLiteral("Entrada/Saída") : QStringLiteral("Entrada"), this);
    chkEntrada->setObjectName(QStringLiteral("OptConsulta1"));
    if (!modulo.tipoNota) {
        // One date or the other: the two options exclude each other.
        auto* grupo = new QButtonGroup(this);
        grupo->addButton(chkEmissao);
        grupo->addButton(chkEntrada);
        grupo->setExclusive(true);
    }
    chkEntrada->setChecked(true);
    chkEmissao->setChecked(modulo.tipoNota);
    lblData = novoRotulo(QStringLiteral("lblData"), QStringLiteral("Data"));
    txtInicial = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtInicial->setObjectName(QStringLiteral("txtInicial"));
    txtFinal = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));
    txtCodigoInicial = campo(QStringLiteral("txtCodigoInicial"), 9);
    txtCodigoFinal = campo(QStringLiteral("txtCodigoFinal"), 9);
    txtCodigoSecInicial = campo(QStringLiteral("txtCodigoSecInicial"), 2);
    txtCodigoSecFinal = campo(QStringLiteral("txtCodigoSecFinal"), 2);
    txtCodigoTerInicial = campo(QStringLiteral("txtCodigoTerInicial"), 14);
    txtCodigoTerFinal = campo(QStringLiteral("txtCodigoTerFinal"), 14);
    txtCodigoFinal->setText(QStringLiteral("999999999"));
    txtCodigoSecFinal->setText(QStringLiteral("ZZ"));
    txtCodigoTerFinal->setText(QStringLiteral("ZZZZZZZZZZZZZZ"));
    chkCancelado = new QCheckBox(QStringLiteral("Doc. Cancelados"), this);
    chkCancelado->setObjectName(QStringLiteral("chkCancelado"));

    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    g->addWidget(txtUnidade, 0, 1);
    g->addWidget(lblDescUnidade, 0, 2, 1, 3);
    auto* datas = new QGroupBox(this);
    datas->setObjectName(QStringLiteral("Frame1"));
    auto* datasL = new QHBoxLayout(datas);
    datasL->setContentsMargins(6, 2, 6, 2);
    datasL->addWidget(chkEmissao);
    datasL->addWidget(chkEntrada);
    g->addWidget(datas, 1, 1, 1, 2);
    g->addWidget(lblData, 2, 0);
    g->addWidget(txtInicial, 2, 1);
    g->addWidget(txtFinal, 2, 2);
    if (modulo.tipoNota) {
        auto* tipo = new QGroupBox(QStringLiteral("Tipo NF"), this);
        auto* tipoL = new QHBoxLayout(tipo);
        chkNFEntrada = new QCheckBox(QStringLiteral("Terceiro"), tipo);
        chkNFEntrada->setObjectName(QStringLiteral("chkNFEntrada"));
        chkNFSaida = new QCheckBox(QStringLiteral("Própria"), tipo);
        chkNFSaida->setObjectName(QStringLiteral("chkNFSaida"));
        chkNFEntrada->setChecked(true);
        chkNFSaida->setChecked(true);
        tipoL->addWidget(chkNFEntrada);
        tipoL->addWidget(chkNFSaida);
        g->addWidget(tipo, 1, 3, 2, 2);
    }
    g->addWidget(novoRotulo(QStringLiteral("lblNumero"), QStringLiteral("Número")), 3, 0);
    g->addWidget(txtCodigoInicial, 3, 1);
    g->addWidget(txtCodigoFinal, 3, 2);
    g->addWidget(novoRotulo(QStringLiteral("lblModelo"), QStringLiteral("Mod.")), 4, 0);
    g->addWidget(txtCodigoSecInicial, 4, 1, Qt::AlignLeft);
    g->addWidget(txtCodigoSecFinal, 4, 2, Qt::AlignLeft);
    g->addWidget(novoRotulo(QStringLiteral("lblParticipante"), QStringLiteral("Cod. Participante")), 5, 0);
    g->addWidget(txtCodigoTerInicial, 5, 1);
    g->addWidget(txtCodigoTerFinal, 5, 2);
    g->addWidget(chkCancelado, 5, 3, 1, 2);
    g->setColumnStretch(4, 1);
    raiz->addStretch(1);
    cmdExcluir = novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    barraBotoes(raiz, {cmdExcluir, cmdLimpar, cmdFim});

    const QString emp = gSessao().gCodigoEmp;
    auto consulta = [this](QLineEdit* c, const QString& t, const QString& sql, const QVariantList& p) {
        return [this, c, t, sql, p] {
            gSessao().gTituloConsulta = t;
            gSessao().gSQLConsulta = sql;
            frmGridAll::consulta(this, c, p);
        };
    };
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             consulta(txtUnidade, QStringLiteral("Selecione uma Unidade"),
                      QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"), {emp}));
    registra(chkEmissao, QStringLiteral("Informação será selecionada pela data de emissão"), [this] { validaTipoData(); });
    registra(chkEntrada, QStringLiteral("Informação será selecionada pela data de entrada"), [this] { validaTipoData(); });
    connect(chkEmissao, &QCheckBox::clicked, this, [this] { validaTipoData(); });
    connect(chkEntrada, &QCheckBox::clicked, this, [this] { validaTipoData(); });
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
    const QString sqlModelo = QStringLiteral("SELECT DISTINCT Codigo, Descricao as Nome FROM QZCodDocF ORDER BY 1");
    const QString sqlPart = QStringLiteral("SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZSCadastroPJPF "
                                           "WHERE CODIGOEMP = ? ORDER BY CodParticipante");
    registra(txtCodigoInicial, QStringLiteral("Informe o Número da Nota Fiscal Inicial."), [this] { avanca(txtCodigoFinal); });
    registra(txtCodigoFinal, QStringLiteral("Informe o Número da Nota Fiscal Final."), [this] { avanca(txtCodigoSecInicial); });
    registra(txtCodigoSecInicial,
             QStringLiteral("Informe o Código do Documento Inicial, F2 - Consulta Modelos de Documentos cadastrados."),
             [this] { avanca(txtCodigoSecFinal); },
             consulta(txtCodigoSecInicial, QStringLiteral("Selecione um Modelo de Documento"), sqlModelo, {}));
    registra(txtCodigoSecFinal, QStringLiteral("Informe o Código do Documento Final, F2 - Modelos de Documentos cadastrados."),
             [this] { avanca(txtCodigoTerInicial); },
             consulta(txtCodigoSecFinal, QStringLiteral("Selecione um Modelo de Documento"), sqlModelo, {}));
    registra(txtCodigoTerInicial,
             QStringLiteral("Informe o Código do Participante Inicial, F2 - Consulta Códigos de Participantes."),
             [this] { avanca(txtCodigoTerFinal); },
             consulta(txtCodigoTerInicial, QStringLiteral("Selecione um Código do Participante"), sqlPart, {emp}));
    registra(txtCodigoTerFinal,
             QStringLiteral("Informe o Código do Participante Final, F2 - Consulta Códigos de Participantes."),
             [this] { avancaPrimeiroHabilitado({cmdExcluir}); },
             consulta(txtCodigoTerFinal, QStringLiteral("Selecione um Código do Participante"), sqlPart, {emp}));
    registraBotao(cmdExcluir, dicaExcluir);
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    for (MaskedEdit* d : {txtInicial, txtFinal})
        connect(d, &QLineEdit::editingFinished, this, [d] {
            const QString t = d->typedText();
            if (t.size() == 6) d->setTypedText(DataComSeculo(t));
        });
    emValidacao([this] { return validaTipoData(); });
    resize(680, 330);
}

void JanelaExclusaoDocumentos::focoRecebido(QWidget* campo) {
    if (campo == txtUnidade && txtUnidade->text().trimmed().isEmpty()) txtUnidade->setText(PrimeiraUnidade());
}

bool JanelaExclusaoDocumentos::validaUnidade() { return validaUnidadeEm(txtUnidade, lblDescUnidade, txtInicial); }

bool JanelaExclusaoDocumentos::validaInicial() {
    if (!validaData(txtInicial, QStringLiteral("Informe a data inicial."))) return false;
    avanca(txtFinal);
    return true;
}

bool JanelaExclusaoDocumentos::validaFinal() {
    if (!validaPeriodo(txtInicial, txtFinal, QStringLiteral("Informe a data inicial."), QStringLiteral("Informe a data final.")))
        return false;
    avanca(txtCodigoInicial);
    return true;
}

bool JanelaExclusaoDocumentos::validaTipoData() {
    const bool e = chkEmissao->isChecked(), x = chkEntrada->isChecked();
    if (!e && !x)
        return recusa(chkEmissao, QStringLiteral("Pelo menos uma das opções deverá ser selecionada, verifique e corrija"),
                      MsgIcon::Warning);
    lblData->setText(e && x ? QStringLiteral("Data")
                     : e    ? QStringLiteral("Data de Emissão")
                            : QStringLiteral("Data de Entrada"));
    return true;
}

bool JanelaExclusaoDocumentos::validaTudo() {
    if (!emValidacao([this] { return validaUnidade(); }) || !emValidacao([this] { return validaInicial(); }) ||
        !emValidacao([this] { return validaFinal(); }) || !emValidacao([this] { return validaTipoData(); }))
        return false;
    if (chkNFEntrada && !chkNFEntrada->isChecked() && !chkNFSaida->isChecked())
        return recusa(chkNFEntrada, QStringLiteral("Pelo menos uma das opções deverá ser selecionada, verifique e corrija"),
                      MsgIcon::Warning);
    const FiltroExclusao n = normalizado(filtro());
    txtCodigoInicial->setText(n.numeroInicial);
    txtCodigoFinal->setText(n.numeroFinal);
    txtCodigoSecInicial->setText(n.modeloInicial);
    txtCodigoSecFinal->setText(n.modeloFinal);
    txtCodigoTerInicial->setText(n.participanteInicial);
    txtCodigoTerFinal->setText(n.participanteFinal);
    const RecusaFaixa r = verificaFaixas(n);
    if (!r.mensagem.isEmpty()) {
        QLineEdit* foco = r.campo == QLatin1String("numero")   ? txtCodigoInicial
                          : r.campo == QLatin1String("modelo") ? txtCodigoSecInicial
                                                               : txtCodigoTerInicial;
        return recusa(foco, r.mensagem, MsgIcon::Warning);
    }
    return true;
}

FiltroExclusao JanelaExclusaoDocumentos::filtro() const {
    auto ymd = [](const QString& d) { return d.size() == 8 ? d.mid(4, 4) + d.mid(2, 2) + d.left(2) : d; };
    FiltroExclusao f;
    f.empresa = gSessao().gCodigoEmp;
    f.unidade = txtUnidade->text();
    f.porEmissao = chkEmissao->isChecked();
    f.porEntrada = chkEntrada->isChecked();
    if (chkNFEntrada) {
        f.terceiro = chkNFEntrada->isChecked();
        f.propria = chkNFSaida->isChecked();
    }
    f.dataInicial = ymd(txtInicial->typedText());
    f.dataFinal = ymd(txtFinal->typedText());
    f.numeroInicial = TiraApostrofo(txtCodigoInicial->text());
    f.numeroFinal = TiraApostrofo(txtCodigoFinal->text());
    f.modeloInicial = TiraApostrofo(txtCodigoSecInicial->text());
    f.modeloFinal = TiraApostrofo(txtCodigoSecFinal->text());
    f.participanteInicial = TiraApostrofo(txtCodigoTerInicial->text());
    f.participanteFinal = TiraApostrofo(txtCodigoTerFinal->text());
    f.cancelados = chkCancelado->isChecked();
    return f;
}

void JanelaExclusaoDocumentos::exclui() {
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    if (!validaTudo()) {
        cmdLimpar->setEnabled(true);
        cmdFim->setEnabled(true);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cmdExcluir->setEnabled(false);
    try {
        // Counted, asked, then each document with every row under it in its own transaction.
        excluiEmLote(this, gBancoDados(), *m_modulo.cabecalho, exclusaoLote(m_modulo, filtro()));
    } catch (const DatabaseError& e) {
        QApplication::restoreOverrideCursor();
        nfp::relataErroGravacao(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    cmdLimpar->setEnabled(true);
    cmdFim->setEnabled(true);
    QApplication::restoreOverrideCursor();
    cmdExcluir->setEnabled(true);
    txtInicial->setFocus();
}

void JanelaExclusaoDocumentos::limpa() {
    cmdExcluir->setEnabled(false);
    chkEntrada->setChecked(true);
    chkEmissao->setChecked(m_modulo.tipoNota);
    emValidacao([this] { return validaTipoData(); });
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    txtCodigoInicial->clear();
    txtCodigoFinal->setText(QStringLiteral("999999999"));
    txtCodigoSecInicial->clear();
    txtCodigoSecFinal->setText(QStringLiteral("ZZ"));
    txtCodigoTerInicial->clear();
    txtCodigoTerFinal->setText(QStringLiteral("ZZZZZZZZZZZZZZ"));
    if (chkNFEntrada) {
        chkNFEntrada->setChecked(true);
        chkNFSaida->setChecked(true);
    }
    cmdExcluir->setEnabled(true);
    txtInicial->setFocus();
}

}  // namespace vexqz::docs
