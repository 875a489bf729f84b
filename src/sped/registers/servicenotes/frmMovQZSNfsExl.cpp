#include "sped/registers/servicenotes/frmMovQZSNfsExl.h"

#include <QApplication>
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
#include "frame/document/DocumentProtocol.h"
#include "platform/MaskedEdit.h"
#include "tools/frmCalendar.h"
#include "tools/frmGridAll.h"

namespace vexqz {

frmMovQZSNfsExl::frmMovQZSNfsExl(QWidget* parent) : JanelaNfp(parent) {
    setObjectName(QStringLiteral("frmMovQZSNfsExl"));
    setWindowTitle(CaptionJanela(titulo()));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    auto campo = [this](const QString& nome, int largura, int colunas) {
        QLineEdit* e = novoCampo(nome, largura);
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * (colunas + 2) + 8);
        return e;
    };
    txtUnidade = campo(QStringLiteral("txtUnidade"), 8, 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    chkEmissao = new QCheckBox(QStringLiteral("Emissão"), this);
    chkEmissao->setObjectName(QStringLiteral("chkConsulta0"));
    chkExecucao = new QCheckBox(QStringLiteral("Execução"), this);
    chkExecucao->setObjectName(QStringLiteral("chkConsulta1"));
    chkEmissao->setChecked(true);
    chkExecucao->setChecked(true);
    lblData = novoRotulo(QStringLiteral("lblData"), QStringLiteral("Data"));
    txtInicial = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtInicial->setObjectName(QStringLiteral("txtInicial"));
    txtFinal = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));
    auto* tipo = new QGroupBox(QStringLiteral("Tipo NF"), this);
    auto* tipoL = new QHBoxLayout(tipo);
    chkNFSaida = new QCheckBox(QStringLiteral("Própria"), tipo);
    chkNFSaida->setObjectName(QStringLiteral("chkNFSaida"));
    chkNFEntrada = new QCheckBox(QStringLiteral("Terceiro"), tipo);
    chkNFEntrada->setObjectName(QStringLiteral("chkNFEntrada"));
    chkNFEntrada->setChecked(true);
    chkNFSaida->setChecked(true);
    tipoL->addWidget(chkNFSaida);
    tipoL->addWidget(chkNFEntrada);
    txtCodigoInicial = campo(QStringLiteral("txtCodigoInicial"), 9, 9);
    txtCodigoFinal = campo(QStringLiteral("txtCodigoFinal"), 9, 9);
    txtCodigoTerInicial = campo(QStringLiteral("txtCodigoTerInicial"), 14, 14);
    txtCodigoTerFinal = campo(QStringLiteral("txtCodigoTerFinal"), 14, 14);
    txtCodigoFinal->setText(QStringLiteral("999999999"));
    txtCodigoTerFinal->setText(QStringLiteral("ZZZZZZZZZZZZZZ"));
    chkCancelado = new QCheckBox(QStringLiteral("Doc. Cancelados"), this);
    chkCancelado->setObjectName(QStringLiteral("chkCancelado"));

    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    g->addWidget(txtUnidade, 0, 1);
    g->addWidget(lblDescUnidade, 0, 2, 1, 3);
    g->addWidget(chkEmissao, 1, 1);
    g->addWidget(chkExecucao, 1, 2);
    g->addWidget(lblData, 2, 0);
    g->addWidget(txtInicial, 2, 1);
    g->addWidget(txtFinal, 2, 2);
    g->addWidget(tipo, 1, 3, 2, 2);
    g->addWidget(novoRotulo(QStringLiteral("lblNumero"), QStringLiteral("Número")), 3, 0);
    g->addWidget(txtCodigoInicial, 3, 1);
    g->addWidget(txtCodigoFinal, 3, 2);
    g->addWidget(novoRotulo(QStringLiteral("lblParticipante"), QStringLiteral("Cod. Participante")), 4, 0);
    g->addWidget(txtCodigoTerInicial, 4, 1);
    g->addWidget(txtCodigoTerFinal, 4, 2);
    g->addWidget(chkCancelado, 4, 3, 1, 2);
    g->setColumnStretch(4, 1);
    raiz->addStretch(1);
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    cmdExcluir = novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    barraBotoes(raiz, {cmdExcluir, cmdLimpar, cmdFim});

    const QString emp = gSessao().gCodigoEmp;
    auto consulta = [this](QLineEdit* c, const QString& titulo, const QString& sql, const QVariantList& p) {
        return [this, c, titulo, sql, p] {
            gSessao().gTituloConsulta = titulo;
            gSessao().gSQLConsulta = sql;
            frmGridAll::consulta(this, c, p);
        };
    };
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             consulta(txtUnidade, QStringLiteral("Selecione uma Unidade"),
                      QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"), {emp}));
    registra(chkEmissao, QStringLiteral("Informação será selecionada pela data de Emissão"), [this] { validaTipoData(); });
    registra(chkExecucao, QStringLiteral("Informação será selecionada pela data de Execução"),
             [this] { validaTipoData(); });
    connect(chkEmissao, &QCheckBox::clicked, this, [this] { validaTipoData(); });
    connect(chkExecucao, &QCheckBox::clicked, this, [this] { validaTipoData(); });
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
    const QString sqlPart = QStringLiteral("SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZSCadastroPJPF "
                                           "WHERE CODIGOEMP = ? ORDER BY CodParticipante");
    registra(txtCodigoInicial, QStringLiteral("Informe o Número da Nota Fiscal Inicial."),
             [this] { avanca(txtCodigoFinal); });
    registra(txtCodigoFinal, QStringLiteral("Informe o Número da Nota Fiscal Final."),
             [this] { avanca(txtCodigoTerInicial); });
    registra(txtCodigoTerInicial,
             QStringLiteral("Informe o Código do Participante Inicial, F2 - Consulta Códigos de Participantes."),
             [this] { avanca(txtCodigoTerFinal); },
             consulta(txtCodigoTerInicial, QStringLiteral("Selecione um Código do Participante"), sqlPart, {emp}));
    registra(txtCodigoTerFinal,
             QStringLiteral("Informe o Código do Participante Final, F2 - Consulta Códigos de Participantes."),
             [this] { avancaPrimeiroHabilitado({cmdExcluir}); },
             consulta(txtCodigoTerFinal, QStringLiteral("Selecione um Código do Participante"), sqlPart, {emp}));
    registraBotao(cmdExcluir,
                  QStringLiteral("Exclusão em Lote de Notas Fiscais de Serviço conforme parâmetros informados"));
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    for (MaskedEdit* d : {txtInicial, txtFinal})
        connect(d, &QLineEdit::editingFinished, this, [d] {
            const QString t = d->typedText();
            if (t.size() == 6) d->setTypedText(DataComSeculo(t));
        });
    resize(640, 320);
}

void frmMovQZSNfsExl::focoRecebido(QWidget* campo) {
    if (campo == txtUnidade && txtUnidade->text().trimmed().isEmpty()) txtUnidade->setText(PrimeiraUnidade());
}

bool frmMovQZSNfsExl::validaUnidade() { return validaUnidadeEm(txtUnidade, lblDescUnidade, txtInicial); }

bool frmMovQZSNfsExl::validaInicial() {
    if (!validaData(txtInicial, QStringLiteral("Informe a data inicial."))) return false;
    avanca(txtFinal);
    return true;
}

bool frmMovQZSNfsExl::validaFinal() {
    if (!validaPeriodo(txtInicial, txtFinal, QStringLiteral("Informe a data inicial."),
                       QStringLiteral("Informe a data final.")))
        return false;
    avanca(txtCodigoInicial);
    return true;
}

bool frmMovQZSNfsExl::validaTipoData() {
    const bool e = chkEmissao->isChecked(), x = chkExecucao->isChecked();
    if (e && x) {
        lblData->setText(QStringLiteral("Data"));
        chkNFEntrada->setChecked(true);
        chkNFSaida->setChecked(true);
        chkNFEntrada->setEnabled(false);
        chkNFSaida->setEnabled(false);
        return true;
    }
    chkNFEntrada->setEnabled(true);
    chkNFSaida->setEnabled(true);
    if (e) lblData->setText(QStringLiteral("Data de Emissão"));
    else if (x) lblData->setText(QStringLiteral("Execução"));
    else
        return recusa(chkEmissao, QStringLiteral("Pelo menos uma das opções deverá ser selecionada, verifique e corrija"),
                      MsgIcon::Warning);
    return true;
}

bool frmMovQZSNfsExl::validaTudo() {
    for (QLineEdit* p : {txtCodigoTerInicial, txtCodigoTerFinal}) p->setText(padTexto(TiraApostrofo(p->text()), 14));
    for (QLineEdit* n : {txtCodigoInicial, txtCodigoFinal}) n->setText(TiraApostrofo(n->text()).trimmed());
    if (!emValidacao([this] { return validaUnidade(); }) || !emValidacao([this] { return validaInicial(); }) ||
        !emValidacao([this] { return validaFinal(); }))
        return false;
    if (!chkNFEntrada->isChecked() && !chkNFSaida->isChecked())
        return recusa(chkNFEntrada, QStringLiteral("Pelo menos uma das opções deverá ser selecionada, verifique e corrija"),
                      MsgIcon::Warning);
    if (!emValidacao([this] { return validaTipoData(); })) return false;
    const RecusaFiltro r = verificaFaixas(filtro());
    if (!r.mensagem.isEmpty())
        return recusa(r.campo == QLatin1String("numero") ? txtCodigoInicial : txtCodigoTerInicial, r.mensagem,
                      MsgIcon::Warning);
    return true;
}

FiltroExclusaoNotasServico frmMovQZSNfsExl::filtro() const {
    auto ymd = [](const QString& d) { return d.size() == 8 ? d.mid(4, 4) + d.mid(2, 2) + d.left(2) : d; };
    FiltroExclusaoNotasServico f;
    f.empresa = gSessao().gCodigoEmp;
    f.unidade = txtUnidade->text();
    f.porEmissao = chkEmissao->isChecked();
    f.porExecucao = chkExecucao->isChecked();
    f.dataInicial = ymd(txtInicial->typedText());
    f.dataFinal = ymd(txtFinal->typedText());
    f.propria = chkNFSaida->isChecked();
    f.terceiro = chkNFEntrada->isChecked();
    f.numeroInicial = txtCodigoInicial->text();
    f.numeroFinal = txtCodigoFinal->text();
    f.participanteInicial = txtCodigoTerInicial->text();
    f.participanteFinal = txtCodigoTerFinal->text();
    f.cancelados = chkCancelado->isChecked();
    return f;
}

void frmMovQZSNfsExl::exclui() {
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
        // Counted, asked, then each note with every detail in its own transaction.
        excluiEmLote(this, gBancoDados(), nfs::cabecalhos(), exclusaoLote(filtro()));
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

void frmMovQZSNfsExl::limpa() {
    cmdExcluir->setEnabled(false);
    chkEmissao->setChecked(true);
    chkExecucao->setChecked(true);
    emValidacao([this] { return validaTipoData(); });
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    txtCodigoInicial->clear();
    txtCodigoFinal->setText(QStringLiteral("999999999"));
    txtCodigoTerInicial->clear();
    txtCodigoTerFinal->setText(QStringLiteral("ZZZZZZZZZZZZZZ"));
    cmdExcluir->setEnabled(true);
    txtInicial->setFocus();
}

}  // namespace vexqz
