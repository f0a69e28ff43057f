/*
 * Declares the Qt Test slots; each *_data slot supplies rows that the framework runs through the
 * slot of the same name without the suffix.
 */
#pragma once

#include <QObject>

class LinkCatalogueDocumentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void savedRowsReadBackByTheOrganizer();
    void reorderedRowsKeepTheirOrder_data();
    void reorderedRowsKeepTheirOrder();
    void damagedFileIsReplacedOnlyWhenAsked();
    void pictureFieldsThatHoldNoPicturesAreNotEdited();
    void missingFieldsAreAddedAndOthersKept();
    void missingFileStartsFromTheDeliveredDefault();
    void picturesFitTheButton_data();
    void picturesFitTheButton();
    void unreadableImageIsRefused();
};
