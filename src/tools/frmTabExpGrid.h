#pragma once
// "Gera Arquivo da Consulta": writes a query window's grid to a text file the user names,
// heading row first, then every row; only the columns the grid shows (width above 0), so
// hidden sort keys never reach the file. Delimited (cells joined by the chosen delimiter)
// or fixed-width (each column as wide as its widest text; a right-aligned cell gets its
// blanks on the left, any other on the right); optionally without accents. ISO-8859-1,
// lines ending CR LF. The query window hands over its grid; it stays usable meanwhile.
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace vexqz {

class FlexGrid;

inline const QString kMsgDadosInsuficientes = QStringLiteral("Dados insuficientes para gerar arquivo");

class frmTabExpGrid : public QWidget {
    Q_OBJECT
public:
    enum class Formato { Delimitado, TamanhoFixo };

    explicit frmTabExpGrid(FlexGrid* origem, QWidget* parent = nullptr);

    // Opens the export for a grid as a child of the main window; a grid without data rows gets
    // "Dados insuficientes para gerar arquivo" instead (nullptr).
    static frmTabExpGrid* abre(FlexGrid* origem);

    // The file's bytes for a grid. substituidos (when given) counts characters ISO-8859-1 lacks.
    static QByteArray conteudo(const FlexGrid* grid, Formato formato, const QString& delimitador, bool semAcentos,
                               int* substituidos = nullptr);
    // Writes the file; false when it cannot be written, erro (when given) then naming the file and why.
    static bool grava(const QString& caminho, const FlexGrid* grid, Formato formato, const QString& delimitador,
                      bool semAcentos, QString* erro = nullptr);

    // "&Gerar" with the window's choices.
    bool gera();

    QLineEdit* txtArquivo() const { return m_arquivo; }
    QLineEdit* txtDelimitador() const { return m_delimitador; }
    QRadioButton* optDelimitado() const { return m_delimitado; }
    QRadioButton* optTamanhoFixo() const { return m_fixo; }
    QCheckBox* chkSemAcentos() const { return m_semAcentos; }

private:
    QPointer<FlexGrid> m_origem;
    QLineEdit* m_arquivo;
    QLineEdit* m_delimitador;
    QRadioButton* m_delimitado;
    QRadioButton* m_fixo;
    QCheckBox* m_semAcentos;
};

}  // namespace vexqz
