# SPDX-License-Identifier: MIT
"""Drives the modal palette dialog from a zero-time timer, as a user at the keyboard would."""

from PyQt6.QtCore import Qt, QTimer
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QLineEdit


def answer_dialog(search=None, seen=None):
    """When the dialog is open: types search into its search field and presses Enter, or
    presses Escape when search is None. seen(dialog) looks at the dialog first."""

    def act():
        dialog = QApplication.activeModalWidget()
        if dialog is None:  # not open yet: the timer came first
            QTimer.singleShot(10, act)
            return
        if seen is not None:
            seen(dialog)
        if search is None:
            QTest.keyClick(dialog, Qt.Key.Key_Escape)
            return
        edit = dialog.findChild(QLineEdit, "PaletteSearchEdit")
        QTest.keyClicks(edit, search)
        QApplication.processEvents()
        QTest.keyClick(edit, Qt.Key.Key_Return)

    QTimer.singleShot(0, act)
