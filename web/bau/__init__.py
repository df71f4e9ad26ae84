# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""What builds the page from the window's sources; baue_seite.py runs it."""
