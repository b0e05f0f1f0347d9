#pragma once
// The program's style: the one Qt chose (platform default, -style or QT_STYLE_OVERRIDE), whose
// standard pictures are read size by size when it is Qt's own (ui/aplicacao/icone_padrao.h). Besides the
// program's tool bar, Qt's own widgets make standard icons they may never draw: every tool bar
// and the menu bar make the picture of an extension button that shows only when they do not fit.

#include <QProxyStyle>

class EstiloVesk : public QProxyStyle
{
  public:
    // `base` is a style name as QStyleFactory knows it.
    explicit EstiloVesk(const QString& base);

    QIcon standardIcon(StandardPixmap imagem, const QStyleOption* opcao = nullptr,
                       const QWidget* widget = nullptr) const override;
};
