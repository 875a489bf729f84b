#pragma once
// The processes and concession acts a note or document cites: a process number and its origin
// (1, 3 or 9), one detail window for every kind of note. A kind gives its header, table, widths
// and hints as a Config.
#include <QSize>
#include <functional>

#include "sped/registers/notedetail/DocumentDetailWindow.h"

class QComboBox;

namespace vexqz::docs {

class JanelaProcessoReferenciado : public DocumentDetailWindow {
    Q_OBJECT
public:
    struct Config {
        DetailHeaderLayout cabecalho;
        std::function<const DocumentTable&()> tabela;
        QString nome, titulo;
        int largura = 15;            // characters the number field takes
        int mostra = 0;              // characters it shows (0: as the layout gives)
        int tamanho = 15;            // the number as stored, blank-padded (also the browse bounds)
        bool reescreveNumero = false;  // an accepted number goes back into the field padded
        QString dicaIncluir, dicaAlterar, dicaExcluir;
        QSize janela{760, 280};
    };

    explicit JanelaProcessoReferenciado(Config config, QWidget* parent = nullptr);

    void preencheDaGrade(const QStringList& celulas) override;
    QLineEdit* campoChave() const override { return txtNumeroProc; }
    bool validaOrigem();
    bool validaTudo() override;
    QString codigoOrigem() const { return m_origem; }

    QLineEdit* txtNumeroProc;
    QComboBox* txtOrigem;
    QLabel* lblNumeroProc;

protected:
    const DocumentTable& tabelaDetalhe() const override { return m_cfg.tabela(); }
    QLabel* rotuloChave() const override { return lblNumeroProc; }
    QWidget* proximoAposChave() const override;
    QString wrapAnterior() const override { return QString(m_cfg.tamanho, QLatin1Char('Z')); }
    QString wrapProximo() const override { return QString(m_cfg.tamanho, QLatin1Char(' ')); }
    std::optional<QString> normalizaChave() override;
    QString chaveDeNavegacao() override;
    void mostraRegistro(const QSqlRecord& r) override;
    QVariantList valores() const override;
    void limpaCampos() override;

private:
    Config m_cfg;
    QString m_origem;
};

}  // namespace vexqz::docs
