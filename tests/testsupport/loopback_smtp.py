"""A mail server on 127.0.0.1 for the tests, run with Debian's /usr/bin/python3.

Prints its port on the first line of standard output, then writes one JSON
line per received letter to the file given with --out: the greeting name,
the envelope, the decoded headers and the decoded body, and the raw bytes.
--refuse-rcpt CODE answers every RCPT with that code; --refuse-data CODE
answers DATA with it; --starttls offers STARTTLS with a new self-signed
certificate (made with the openssl program), which no client trusts. The server ends when its standard input closes, so it
never outlives the test that started it.
"""

import argparse
import asyncio
import base64
import email
import email.header
import email.policy
import json
import os
import socket
import ssl
import subprocess
import sys
import tempfile

from aiosmtpd.controller import Controller


def decoded_header(message, name):
    value = message.get(name)
    if value is None:
        return None
    return str(email.header.make_header(email.header.decode_header(value)))


class Recorder:
    def __init__(self, out, refuse_rcpt, refuse_data):
        self.out = out
        self.refuse_rcpt = refuse_rcpt
        self.refuse_data = refuse_data

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refuse_rcpt:
            return f"{self.refuse_rcpt} 5.1.1 <{address}>: Recipient address rejected"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.refuse_data:
            return f"{self.refuse_data} 5.7.1 Message content rejected"
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=email.policy.compat32)
        payload = message.get_payload(decode=True) or b""
        charset = message.get_content_charset() or "us-ascii"
        record = {
            "greeting": session.host_name,
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "from": decoded_header(message, "From"),
            "reply_to": decoded_header(message, "Reply-To"),
            "to": decoded_header(message, "To"),
            "subject": decoded_header(message, "Subject"),
            "content_type": message.get_content_type(),
            "charset": charset,
            "transfer_encoding": message.get("Content-Transfer-Encoding"),
            "body": payload.decode(charset),
            "raw": base64.b64encode(raw).decode("ascii"),
        }
        with open(self.out, "a", encoding="utf-8") as f:
            f.write(json.dumps(record, ensure_ascii=False) + "\n")
        return "250 Message accepted"


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--refuse-rcpt", default="")
    parser.add_argument("--refuse-data", default="")
    parser.add_argument("--starttls", action="store_true")
    args = parser.parse_args()

    smtp_parameters = {}
    if args.starttls:
        folder = tempfile.mkdtemp()
        key, cert = os.path.join(folder, "key.pem"), os.path.join(folder, "cert.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                        "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", cert],
                       check=True, capture_output=True)
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(cert, key)
        smtp_parameters["tls_context"] = context

    port = free_port()
    controller = Controller(Recorder(args.out, args.refuse_rcpt, args.refuse_data),
                            hostname="127.0.0.1", port=port, **smtp_parameters)
    controller.start()
    print(port, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
