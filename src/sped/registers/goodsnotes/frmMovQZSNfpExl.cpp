#include "sped/registers/goodsnotes/frmMovQZSNfpExl.h"

#include "frame/document/DocumentProtocol.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/MaskedEdit.h"
#include "tools/frmCalendar.h"
#include "tools/frmGridAll.h"

namespace vexqz {

using nfp::dataDe;

frmMovQZSNfpExl::frmMovQZSNfpExl(QWidget* parent) : JanelaNfp(parent) {
    setObjectName(QStringLiteral("frmMovQZSNfpExl"));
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
    chkEntSai = new QCheckBox(QStringLiteral("Entrada/Saída"), this);
    chkEntSai->setObjectName(QStringLiteral("chkConsulta1"));
    chkEmissao->setChecked(true);
    chkEntSai->setChecked(true);
    lblData = novoRotulo(QStringLiteral("lblData"), QStringLiteral("Data"));
    txtInicial = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtInicial->setObjectName(QStringLiteral("txtInicial"));
    txtFinal = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));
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
    txtCodigoInicial = campo(QStringLiteral("txtCodigoInicial"), 9, 9);
    txtCodigoFinal = campo(QStringLiteral("txtCodigoFinal"), 9, 9);
    txtCodigoSecInicial = campo(QStringLiteral("txtCodigoSecInicial"), 2, 3);
    txtCodigoSecFinal = campo(QStringLiteral("txtCodigoSecFinal"), 2, 3);
    txtCodigoTerInicial = campo(QStringLiteral("txtCodigoTerInicial"), 14, 14);
    txtCodigoTerFinal = campo(QStringLiteral("txtCodigoTerFinal"), 14, 14);
    txtCodigoFinal->setText(QStringLiteral("999999999"));
    txtCodigoSecFinal->setText(QStringLiteral("ZZ"));
    txtCodigoTerFinal->setText(QStringLiteral("ZZZZZZZZZZZZZZ"));
    chkCancelado = new QCheckBox(QStringLiteral("Doc. Cancelados"), this);
    chkCancelado->setObjectName(QStringLiteral("chkCancelado"));

    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    g->addWidget(txtUnidade, 0, 1);
    g->addWidget(lblDescUnidade, 0, 2, 1, 3);
    g->addWidget(chkEmissao, 1, 1);
    g->addWidget(chkEntSai, 1, 2);
    g->addWidget(lblData, 2, 0);
    g->addWidget(txtInicial, 2, 1);
    g->addWidget(txtFinal, 2, 2);
    g->addWidget(tipo, 1, 3, 2, 2);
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
    registra(chkEmissao, QStringLiteral("Informação será selecionada pela data de emissão"),
             [this] { validaTipoData(); });
    registra(chkEntSai, QStringLiteral("Informação será selecionada pela data de entrada/saída"),
             [this] { validaTipoData(); });
    connect(chkEmissao, &QCheckBox::clicked, this, [this] { validaTipoData(); });
    connect(chkEntSai, &QCheckBox::clicked, this, [this] { validaTipoData(); });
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
    registra(txtCodigoInicial, QStringLiteral("Informe o Número da Nota Fiscal Inicial."),
             [this] { avanca(txtCodigoFinal); });
    registra(txtCodigoFinal, QStringLiteral("Informe o Número da Nota Fiscal Final."),
             [this] { avanca(txtCodigoSecInicial); });
    registra(txtCodigoSecInicial,
             QStringLiteral("Informe o Código do Documento Inicial, F2 - Consulta Modelos de Documentos cadastrados."),
             [this] { avanca(txtCodigoSecFinal); },
             consulta(txtCodigoSecInicial, QStringLiteral("Selecione um Modelo de Documento"), sqlModelo, {}));
    registra(txtCodigoSecFinal,
             QStringLiteral("Informe o Código do Documento Final, F2 - Modelos de Documentos cadastrados."),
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
    registraBotao(cmdExcluir, QStringLiteral("Exclusão em Lote de Notas Fiscais (Cod. 01), Avulsas (Cod. 1B), de "
                                             "Produtor (Cod. 04) e NF-e (Cod. 55) conforme parâmetros informados"));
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
    resize(640, 330);
}

void frmMovQZSNfpExl::focoRecebido(QWidget* campo) {
    if (campo == txtUnidade && txtUnidade->text().trimmed().isEmpty()) txtUnidade->setText(PrimeiraUnidade());
}

bool frmMovQZSNfpExl::validaUnidade() { return validaUnidadeEm(txtUnidade, lblDescUnidade, txtInicial); }

bool frmMovQZSNfpExl::validaInicial() {
    if (!validaData(txtInicial, QStringLiteral("Informe a data inicial."))) return false;
    avanca(txtFinal);
    return true;
}

bool frmMovQZSNfpExl::validaFinal() {
    if (!validaPeriodo(txtInicial, txtFinal, QStringLiteral("Informe a data inicial."),
                       QStringLiteral("Informe a data final.")))
        return false;
    avanca(txtCodigoInicial);
    return true;
}

bool frmMovQZSNfpExl::validaTipoData() {
    const bool e = chkEmissao->isChecked(), s = chkEntSai->isChecked();
    if (e && s) {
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
    else if (s) lblData->setText(QStringLiteral("Entrada/Saída"));
    else
        return recusa(chkEmissao,
                      QStringLiteral("Pelo menos uma das opções deverá ser selecionada, verifique e corrija"),
                      MsgIcon::Warning);
    return true;
}

bool frmMovQZSNfpExl::validaTudo() {
    txtCodigoInicial->setText(nfp::zerosEsquerda(TiraApostrofo(txtCodigoInicial->text()), 9));
    txtCodigoFinal->setText(nfp::zerosEsquerda(TiraApostrofo(txtCodigoFinal->text()), 9));
    for (QLineEdit* m : {txtCodigoSecInicial, txtCodigoSecFinal}) m->setText(padTexto(m->text(), 2));
    for (QLineEdit* p : {txtCodigoTerInicial, txtCodigoTerFinal}) p->setText(padTexto(p->text(), 14));
    if (!emValidacao([this] { return validaUnidade(); }) || !emValidacao([this] { return validaInicial(); }) ||
        !emValidacao([this] { return validaFinal(); }))
        return false;
    if (!chkNFEntrada->isChecked() && !chkNFSaida->isChecked())
        return recusa(chkNFEntrada,
                      QStringLiteral("Pelo menos uma das opções deverá ser selecionada, verifique e corrija"),
                      MsgIcon::Warning);
    if (!emValidacao([this] { return validaTipoData(); })) return false;
    if (txtCodigoInicial->text() > txtCodigoFinal->text())
        return recusa(txtCodigoInicial, QStringLiteral("Número da Nota Fiscal inicial maior que a final, verifique e corrija"),
                      MsgIcon::Warning);
    if (txtCodigoSecInicial->text() > txtCodigoSecFinal->text())
        return recusa(txtCodigoSecInicial, QStringLiteral("Modelo de Documento inicial maior que o final, verifique e corrija"),
                      MsgIcon::Warning);
    if (txtCodigoTerInicial->text() > txtCodigoTerFinal->text())
        return recusa(txtCodigoTerInicial,
                      QStringLiteral("Código do Participante inicial maior que o final, verifique e corrija"),
                      MsgIcon::Warning);
    return true;
}

FiltroExclusaoLote frmMovQZSNfpExl::filtro() const {
    auto ymd = [](const QString& d) { return d.size() == 8 ? d.mid(4, 4) + d.mid(2, 2) + d.left(2) : d; };
    FiltroExclusaoLote f;
    f.unidade = txtUnidade->text();
    f.porEmissao = chkEmissao->isChecked();
    f.porEntradaSaida = chkEntSai->isChecked();
    f.dataInicial = ymd(txtInicial->typedText());
    f.dataFinal = ymd(txtFinal->typedText());
    f.entradas = chkNFEntrada->isChecked();
    f.saidas = chkNFSaida->isChecked();
    f.numeroInicial = txtCodigoInicial->text();
    f.numeroFinal = txtCodigoFinal->text();
    f.modeloInicial = txtCodigoSecInicial->text();
    f.modeloFinal = txtCodigoSecFinal->text();
    f.participanteInicial = txtCodigoTerInicial->text();
    f.participanteFinal = txtCodigoTerFinal->text();
    f.cancelados = chkCancelado->isChecked();
    return f;
}

QString frmMovQZSNfpExl::condicao(const FiltroExclusaoLote& f, QVariantList* p) {
    QString w = QStringLiteral("QZSFisNFPrM.CODIGOEMP = ? AND QZSFisNFPrM.CODIGOUNIDADE = ?");
    *p << gSessao().gCodigoEmp << f.unidade;
    if (f.entradas != f.saidas) {
        w += QStringLiteral(" AND QZSFisNFPrM.TIPONOTA = ?");
        *p << (f.entradas ? QStringLiteral("E") : QStringLiteral("S"));
    }
    w += QStringLiteral(" AND QZSFisNFPrM.NUMERO BETWEEN ? AND ? AND QZSFisNFPrM.MODELONOTA BETWEEN ? AND ?"
                        " AND QZSFisNFPrM.CODPARTICIPANTE BETWEEN ? AND ?");
    *p << f.numeroInicial << f.numeroFinal << f.modeloInicial << f.modeloFinal << f.participanteInicial
       << f.participanteFinal;
    if (f.porEmissao && f.porEntradaSaida) {
        w += QStringLiteral(" AND ((QZSFisNFPrM.TIPONOTA = 'S' AND QZSFisNFPrM.DATAEMISSAO BETWEEN ? AND ?) OR "
                            "(QZSFisNFPrM.TIPONOTA = 'E' AND QZSFisNFPrM.DATAENTSAI BETWEEN ? AND ?))");
        *p << f.dataInicial << f.dataFinal << f.dataInicial << f.dataFinal;
    } else {
        w += f.porEmissao ? QStringLiteral(" AND QZSFisNFPrM.DATAEMISSAO BETWEEN ? AND ?")
                          : QStringLiteral(" AND QZSFisNFPrM.DATAENTSAI BETWEEN ? AND ?");
        *p << f.dataInicial << f.dataFinal;
    }
    w += QStringLiteral(" AND EXISTS (SELECT 1 FROM QZSRFSitDoc WHERE QZSRFSitDoc.CODIGO = QZSFisNFPrM.STATUS AND "
                        "QZSRFSitDoc.CANCELADO = ?)");
    *p << (f.cancelados ? QStringLiteral("S") : QStringLiteral("N"));
    return w;
}

void frmMovQZSNfpExl::exclui() {
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    if (!validaTudo()) {
        cmdLimpar->setEnabled(true);
        cmdFim->setEnabled(true);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cmdExcluir->setEnabled(false);
    QVariantList p;
    const QString w = condicao(filtro(), &p);
    Database& db = gBancoDados();
    try {
        // Counted, asked, then each note with every detail in its own transaction.
        excluiEmLote(this, db, notas::cabecalhos(), {.where = w, .params = p});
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

void frmMovQZSNfpExl::limpa() {
    cmdExcluir->setEnabled(false);
    chkEmissao->setChecked(true);
    chkEntSai->setChecked(true);
    emValidacao([this] { return validaTipoData(); });
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    txtCodigoInicial->clear();
    txtCodigoFinal->setText(QStringLiteral("999999999"));
    txtCodigoSecInicial->clear();
    txtCodigoSecFinal->setText(QStringLiteral("ZZ"));
    txtCodigoTerInicial->clear();
    txtCodigoTerFinal->setText(QStringLiteral("ZZZZZZZZZZZZZZ"));
    cmdExcluir->setEnabled(true);
    txtInicial->setFocus();
}

}  // namespace vexqz
